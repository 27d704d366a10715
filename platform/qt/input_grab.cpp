#include "platform/qt/input_grab.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>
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

// The keys the compositor gives to another of the program's windows go to
// the one with the grab. A popup of Qt's (a dropped list) takes the keys of
// its window from Qt itself.
class KeyHandOver final : public QObject {
public:
    // Once for each application object: it goes with the one it filters.
    static void Install() {
        static QPointer<KeyHandOver> handOver;
        if (handOver) return;
        handOver = new KeyHandOver;
        handOver->setParent(qApp);
        qApp->installEventFilter(handOver);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        QWidget* top = InputGrab::Top();
        QWindow* holder = top && top->windowType() != Qt::Popup ? top->windowHandle() : nullptr;
        if (!holder || !receiver->isWindowType() || receiver == holder) return false;
        std::unique_ptr<QEvent> key(event->clone());
        QCoreApplication::sendEvent(holder, key.get());
        return true;
    }
};

void Apply() {
    if (Entries().empty()) return ScreenHold::Release();
    if (!CanGrab()) KeyHandOver::Install();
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

bool InputGrab::HandsKeysOn() { return Active() && !CanGrab(); }

bool InputGrab::Holds(QWidget* widget) { return !Entries().empty() && Entries().back() == widget; }

QWidget* InputGrab::Top() { return Entries().empty() ? nullptr : Entries().back().data(); }

std::vector<QWidget*> InputGrab::Stack() {
    std::vector<QWidget*> widgets;
    for (const QPointer<QWidget>& entry : Entries())
        if (entry) widgets.push_back(entry);
    return widgets;
}

}  // namespace platform::qt
