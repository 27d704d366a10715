#include "platform/qt/input_grab.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/qt/screen_hold.h"
#include "platform/qt/wayland_connection.h"

namespace platform::qt {
namespace {

// A widget Qt has deleted (at the end of the program) drops out by itself.
std::vector<QPointer<QWidget>>& Entries() {
    static std::vector<QPointer<QWidget>> stack;
    return stack;
}

// A Wayland compositor grants no grab to a window of its own (Qt only says
// so, on every try): there the full-screen surface with the keyboard focus
// receives the input instead.
bool CanGrab() {
    static const bool wayland = OnWayland();
    return !wayland;
}

// On X11 the screen hold keeps the grabs and sends the keys to the top
// window; elsewhere the toolkit grabs for the top window.
void Grab(QWidget* widget, bool grab) {
    if (ScreenHold::Held() || !CanGrab()) return;
    if (QWindow* window = widget ? widget->windowHandle() : nullptr) {
        window->setKeyboardGrabEnabled(grab);
        window->setMouseGrabEnabled(grab);
    }
}

void Apply() {
    if (Entries().empty()) return ScreenHold::Release();
    Grab(Entries().back(), true);
    ScreenHold::Reassert();
}

}  // namespace

void InputGrab::Push(QWidget* widget) {
    Entries().push_back(widget);
    Apply();
}

void InputGrab::PassTo(QWidget* widget) {
    if (Active()) Push(widget);
}

void InputGrab::Remove(QWidget* widget) {
    auto& stack = Entries();
    bool wasTop = !stack.empty() && stack.back() == widget;
    std::erase_if(stack, [widget](const QPointer<QWidget>& entry) { return !entry || entry == widget; });
    if (wasTop) {
        Grab(widget, false);
        Apply();
    }
}

bool InputGrab::Active() { return !Entries().empty(); }

bool InputGrab::Holds(QWidget* widget) { return !Entries().empty() && Entries().back() == widget; }

QWidget* InputGrab::Top() { return Entries().empty() ? nullptr : Entries().back().data(); }

std::vector<QWidget*> InputGrab::Stack() {
    std::vector<QWidget*> widgets;
    for (const QPointer<QWidget>& entry : Entries())
        if (entry) widgets.push_back(entry);
    return widgets;
}

}  // namespace platform::qt
