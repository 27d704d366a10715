#include "platform/qt/input_grab.h"

#include <QWidget>
#include <QWindow>
#include <vector>

namespace platform::qt {
namespace {

std::vector<QWidget*>& Stack() {
    static std::vector<QWidget*> stack;
    return stack;
}

void Grab(QWidget* widget, bool grab) {
    if (QWindow* window = widget->windowHandle()) {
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
    std::erase(stack, widget);
    if (wasTop) {
        Grab(widget, false);
        Apply();
    }
}

bool InputGrab::Active() { return !Stack().empty(); }

}  // namespace platform::qt
