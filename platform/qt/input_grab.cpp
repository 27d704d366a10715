#include "platform/qt/input_grab.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace platform::qt {
namespace {

// A widget Qt has deleted (at the end of the program) drops out by itself.
std::vector<QPointer<QWidget>>& Stack() {
    static std::vector<QPointer<QWidget>> stack;
    return stack;
}

// A Wayland compositor grants no grab to a window of its own (Qt only says
// so, on every try): there the full-screen surface with the keyboard focus
// receives the input instead.
bool CanGrab() {
    static const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    return !wayland;
}

void Grab(QWidget* widget, bool grab) {
    if (!CanGrab()) return;
    if (QWindow* window = widget ? widget->windowHandle() : nullptr) {
        window->setKeyboardGrabEnabled(grab);
        window->setMouseGrabEnabled(grab);
    }
}

void Apply() {
    if (!Stack().empty()) Grab(Stack().back(), true);
}

}  // namespace

void InputGrab::Push(QWidget* widget) {
    Stack().push_back(widget);
    Apply();
}

void InputGrab::PassTo(QWidget* widget) {
    if (Active()) Push(widget);
}

void InputGrab::Remove(QWidget* widget) {
    auto& stack = Stack();
    bool wasTop = !stack.empty() && stack.back() == widget;
    std::erase_if(stack, [widget](const QPointer<QWidget>& entry) { return !entry || entry == widget; });
    if (wasTop) {
        Grab(widget, false);
        Apply();
    }
}

bool InputGrab::Active() { return !Stack().empty(); }

bool InputGrab::Holds(QWidget* widget) { return !Stack().empty() && Stack().back() == widget; }

}  // namespace platform::qt
