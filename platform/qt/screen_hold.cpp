#include "platform/qt/screen_hold.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/program.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/input_grab.h"
#include "platform/qt/x_connection_loss.h"

namespace platform::qt {
namespace {

using namespace std::chrono_literals;

// How long the saver waits for another client to let the input go (as an
// open menu or a drag would), and how often it tries meanwhile.
constexpr auto kPatience = 5s;
constexpr auto kRetry = 100ms;
constexpr int kCheckMs = 500;
// A check waits for the loop's next wake-up (a turning globe's next step)
// this long at most.
constexpr int kCheckSlackMs = 100;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

[[noreturn]] void End(const char* why) {
    std::fprintf(stderr, "%s: %s\n", kernel::ProgramName().c_str(), why);
    std::exit(1);
}

enum class Grabs { Taken, HeldElsewhere, Refused };

// Both grabs asked for, their answers still to come.
struct GrabRequests {
    xcb_grab_keyboard_cookie_t keyboard;
    xcb_grab_pointer_cookie_t pointer;
};

// Owner events: the program's windows get their input as they would without
// the grab; what would go to another client's window comes to `window`.
GrabRequests AskForGrabs(xcb_connection_t* connection, xcb_window_t window) {
    return {xcb_grab_keyboard(connection, 1, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            xcb_grab_pointer(connection, 1, window, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME)};
}

// Waits for the answers, when they have not come yet.
Grabs Answer(xcb_connection_t* connection, GrabRequests requests) {
    xcb_generic_error_t* keyboardError = nullptr;
    xcb_generic_error_t* pointerError = nullptr;
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(connection, requests.keyboard, &keyboardError);
    xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(connection, requests.pointer, &pointerError);
    // A server that is gone sends neither a reply nor an error: no other
    // program holds the input, and waiting for it to let go would hold up
    // the program's end.
    if (xcb_connection_has_error(connection)) EndForBrokenConnection(connection);
    const Grabs result = keyboardError || pointerError ? Grabs::Refused
                         : keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer &&
                                 pointer->status == XCB_GRAB_STATUS_SUCCESS
                             ? Grabs::Taken
                             : Grabs::HeldElsewhere;
    for (void* reply : {static_cast<void*>(keyboard), static_cast<void*>(pointer), static_cast<void*>(keyboardError),
                        static_cast<void*>(pointerError)})
        std::free(reply);
    return result;
}

Grabs TakeGrabs(xcb_connection_t* connection, xcb_window_t window) {
    return Answer(connection, AskForGrabs(connection, window));
}

bool TakeGrabsPatiently(xcb_connection_t* connection, xcb_window_t window) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        const Grabs grabs = TakeGrabs(connection, window);
        if (grabs == Grabs::Taken) return true;
        if (grabs == Grabs::Refused || std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(kRetry);
    }
}

// A client the server does not trust (`ssh -X`) may not grab on the root
// window: it grabs on an input-only window of its own, off the screen.
xcb_window_t MakeGrabWindow(xcb_connection_t* connection) {
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {1, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, Root(connection), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return window;
}

// The window the grabs are taken on, or none when there is no taking them.
xcb_window_t GrabWindow(xcb_connection_t* connection) {
    const xcb_window_t root = Root(connection);
    if (TakeGrabs(connection, root) != Grabs::Refused) return root;
    const xcb_window_t own = MakeGrabWindow(connection);
    if (TakeGrabs(connection, own) != Grabs::Refused) return own;
    xcb_destroy_window(connection, own);
    return XCB_NONE;
}

xcb_window_t WindowOf(QWidget* widget) {
    return widget && widget->windowHandle() && widget->windowHandle()->handle() ? xcb_window_t(widget->winId()) : 0;
}

// The program's visible top-level widget whose X window is `window`.
QWidget* OwnWidget(xcb_window_t window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && WindowOf(widget) == window) return widget;
    return nullptr;
}

// The server hides the pointer for a client from version 4 of XFixes on,
// and shows it again when that client goes.
bool CanHidePointer(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!extension || !extension->present) return false;
    xcb_xfixes_query_version_reply_t* version =
        xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr);
    const bool hides = version && version->major_version >= 4;
    std::free(version);
    return hides;
}

// The program's latest word on its pointer, which a hold taken later follows.
bool& PointerHidden() {
    static bool hidden = false;
    return hidden;
}

bool IsOwnWindow(xcb_window_t window) {
    for (QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && xcb_window_t(own->winId()) == window) return true;
    return false;
}

class Hold final : public QObject, public QAbstractNativeEventFilter {
public:
    Hold(xcb_connection_t* connection, xcb_window_t grabWindow)
        : m_connection(connection),
          m_root(Root(connection)),
          m_grabWindow(grabWindow),
          m_canHidePointer(CanHidePointer(connection)) {
        // What an untrusted client may not grab on, it may not watch either.
        if (m_grabWindow == m_root) WatchRoot();
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        HidePointer(PointerHidden());
    }
    ~Hold() override {
        qApp->removeNativeEventFilter(this);
        HidePointer(false);
        ForgetAsked();
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        if (m_grabWindow != m_root) xcb_destroy_window(m_connection, m_grabWindow);
        xcb_flush(m_connection);
    }

    void Keep(QWidget* widget) {
        if (std::find(m_kept.begin(), m_kept.end(), widget) == m_kept.end()) m_kept.emplace_back(widget);
    }
    void Forget(QWidget* widget) {
        std::erase_if(m_kept, [widget](const QPointer<QWidget>& kept) { return !kept || kept == widget; });
    }

    void Reassert() {
        // While one of the toolkit's popups is open, the grabs are its own.
        if (QApplication::activePopupWidget()) return;
        CheckGrabs();
        if (xcb_window_t top = WindowOf(InputGrab::Top()))
            xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, top, XCB_CURRENT_TIME);
        RaiseOwnWindows();
    }

    void HidePointer(bool hidden) {
        if (!m_canHidePointer || hidden == m_pointerHidden) return;
        if (hidden)
            xcb_xfixes_hide_cursor(m_connection, m_root);
        else
            xcb_xfixes_show_cursor(m_connection, m_root);
        xcb_flush(m_connection);
        m_pointerHidden = hidden;
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: ToTopWindow(reinterpret_cast<xcb_key_press_event_t*>(event)); break;
        case XCB_UNMAP_NOTIFY: MapAgain(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window); break;
        case XCB_DESTROY_NOTIFY: EndIfOwn(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window); break;
        case XCB_FOCUS_OUT: FocusBack(reinterpret_cast<xcb_focus_out_event_t*>(event)); break;
        case XCB_MAP_NOTIFY: OnTopOf(reinterpret_cast<xcb_map_notify_event_t*>(event)->window); break;
        case XCB_CONFIGURE_NOTIFY: OnTopOf(reinterpret_cast<xcb_configure_notify_event_t*>(event)->window); break;
        case XCB_CIRCULATE_NOTIFY: OnTopOf(reinterpret_cast<xcb_circulate_notify_event_t*>(event)->window); break;
        }
        return false;
    }

    // The toolkit lets the grabs go as its last popup closes, before it says
    // the popup is hidden.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
            Reassert();
            QTimer::singleShot(0, this, [this] { Reassert(); });
        }
        return false;
    }

private:
    // Maps, raises and restacks of the root's children, whoever makes them.
    void WatchRoot() {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        std::free(attributes);
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }

    void CheckGrabs() {
        ForgetAsked();
        if (QApplication::activePopupWidget() || TakeGrabs(m_connection, m_grabWindow) == Grabs::Taken) return;
        TakeBack();
    }

    // The half-second check asks for the grabs again and reads the answer at
    // the next one, by when it has long come: nothing waits on the server,
    // and the request leaves with the next put or wait. Each round trip the
    // program waited for cost it and the server a few wake-ups more than the
    // request itself.
    void CheckGrabsInTurn() {
        if (m_asked && Answer(m_connection, *std::exchange(m_asked, std::nullopt)) != Grabs::Taken &&
            !QApplication::activePopupWidget())
            return TakeBack();
        if (!QApplication::activePopupWidget()) m_asked = AskForGrabs(m_connection, m_grabWindow);
    }

    void ForgetAsked() {
        if (!m_asked) return;
        xcb_discard_reply(m_connection, m_asked->keyboard.sequence);
        xcb_discard_reply(m_connection, m_asked->pointer.sequence);
        m_asked.reset();
    }

    // Another client took the input in a moment the grabs were let go.
    void TakeBack() {
        if (!TakeGrabsPatiently(m_connection, m_grabWindow)) End("another program took the keyboard or the pointer");
    }

    // Keys for another client's window reach the root; keys for a window of
    // the program below its topmost one (a dialog's owner) go to that one.
    void ToTopWindow(xcb_key_press_event_t* key) {
        const xcb_window_t top = WindowOf(InputGrab::Top());
        if (!top || key->event == top) return;
        key->event = top;
        key->child = XCB_NONE;
        const QPoint origin = InputGrab::Top()->mapToGlobal(QPoint(0, 0)) * DeviceRatio();
        key->event_x = int16_t(key->root_x - origin.x());
        key->event_y = int16_t(key->root_y - origin.y());
        key->same_screen = 1;
    }

    void MapAgain(xcb_window_t window) {
        // A window the toolkit hides is no longer visible by then.
        if (window != m_grabWindow && !OwnWidget(window)) return;
        xcb_map_window(m_connection, window);
        if (window == m_grabWindow) CheckGrabs();
        RaiseOwnWindows();
    }

    void EndIfOwn(xcb_window_t window) {
        if (OwnWidget(window)) End("another program destroyed the saver's window");
    }

    void FocusBack(const xcb_focus_out_event_t* focus) {
        // The focus events of a grab taken or let go say nothing of another window taking the focus.
        if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
            focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            return;
        if (focus->event != WindowOf(InputGrab::Top())) return;
        QTimer::singleShot(0, this, [this] { Reassert(); });
    }

    // Another client's window mapped or moved in the stack: the program's
    // go back on top, in their order.
    void OnTopOf(xcb_window_t window) {
        if (window == m_root || IsOwnWindow(window) || m_raisePending) return;
        m_raisePending = true;
        QTimer::singleShot(0, this, [this] {
            m_raisePending = false;
            RaiseOwnWindows();
        });
    }

    void RaiseOwnWindows() {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        auto raise = [&](QWidget* widget) {
            if (xcb_window_t window = widget && widget->isVisible() ? WindowOf(widget) : 0)
                xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        };
        for (const QPointer<QWidget>& kept : m_kept) raise(kept);
        for (QWidget* window : InputGrab::Stack()) raise(window);
        raise(QApplication::activePopupWidget());
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_window_t m_grabWindow;
    std::vector<QPointer<QWidget>> m_kept;
    std::optional<GrabRequests> m_asked;
    bool m_raisePending = false;
    const bool m_canHidePointer;
    bool m_pointerHidden = false;
    // Last, so that it is made once all it checks with is.
    LazyTimer m_check{kCheckMs, kCheckSlackMs, [this] { CheckGrabsInTurn(); }};
};

Hold*& Current() {
    static Hold* hold = nullptr;
    return hold;
}

}  // namespace

void ScreenHold::Take() {
    xcb_connection_t* connection = Connection();
    if (!connection || Current()) return;
    const xcb_window_t window = GrabWindow(connection);
    if (!window) End("the X server does not let the saver take the keyboard and the pointer");
    if (!TakeGrabsPatiently(connection, window))
        End("another program holds the keyboard or the pointer; the saver does not start");
    Current() = new Hold(connection, window);
}

void ScreenHold::Release() {
    delete Current();
    Current() = nullptr;
}

bool ScreenHold::Held() { return Current() != nullptr; }

void ScreenHold::Keep(QWidget* widget) {
    if (Current()) Current()->Keep(widget);
}

void ScreenHold::Forget(QWidget* widget) {
    if (Current()) Current()->Forget(widget);
}

void ScreenHold::Reassert() {
    if (Current()) Current()->Reassert();
}

void ScreenHold::HidePointer(bool hidden) {
    PointerHidden() = hidden;
    if (Current()) Current()->HidePointer(hidden);
}

}  // namespace platform::qt
