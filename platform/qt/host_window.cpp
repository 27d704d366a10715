/*
 * Lets the program draw into an X11 window that belongs to another program, and turns what happens
 * to that window into session events. Attach comes first: it looks the window up and stores one
 * Host, which the other HostWindow calls read. The Host watches Qt's native X events for a new
 * size or the window's destruction and receives ending signals through a pipe, and both paths end
 * in the callback given to Attach. Presenters are wrapped so that they fall silent once the window
 * is destroyed.
 */
#include "platform/qt/host_window.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>

#include "platform/qt/application.h"
#include "platform/qt/put_image_presenter.h"
#include "platform/qt/shared_memory_presenter.h"

namespace platform::qt {
namespace {

using user::SessionEvent;

// Null when Qt runs on something other than X11, which makes Attach return none. The application
// must exist before it can be asked for its native interface.
xcb_connection_t* Connection() {
    EnsureApplication();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The ending signals, passed from the handler to the event loop through a pipe.
class EndingSignals {
public:
    // Both pipe ends are non-blocking: the draining loop stops when the pipe is empty, and the
    // handler cannot hang on a full one. Without a pipe no handler is installed, so the signals
    // keep their previous action.
    explicit EndingSignals(std::function<void()> ended) {
        if (pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction action {};
        action.sa_handler = &EndingSignals::Caught;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
        m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [ended = std::move(ended)] {
            char drained[16];
            // Signals that pile up before the event loop runs count as one: three waiting bytes go
            // in the first read, the second finds nothing, and ended() runs once.
            while (read(s_pipe[0], drained, sizeof drained) > 0) {
            }
            ended();
        });
    }

private:
    // Runs in signal context, where little more than write() is allowed. A full pipe may drop the
    // byte, since those already waiting wake the notifier anyway.
    static void Caught(int) {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(s_pipe[1], &byte, 1);
    }

    // Static because a signal handler receives no object to work on.
    static inline int s_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class Host final : public QAbstractNativeEventFilter {
public:
    Host(xcb_connection_t* connection, xcb_window_t window, user::HostSize size,
         std::function<void(SessionEvent)> events)
        : m_connection(connection),
          m_window(window),
          m_size(size),
          m_events(std::move(events)),
          m_signals([this] { m_events(SessionEvent::HostGone); }) {
        // X keeps an event mask per client, so this leaves the owner's own selection alone.
        // Structure events cover both resizing and destruction.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        m_settle.setSingleShot(true);
        QObject::connect(&m_settle, &QTimer::timeout, [this] { Resized(); });
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_connection_t* Connection() const { return m_connection; }
    xcb_window_t Window() const { return m_window; }
    user::HostSize Size() const { return m_size; }
    bool Gone() const { return m_gone; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client; masking it treats both kinds alike,
        // so 0x96 becomes 0x16, a configure event.
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY: {
            auto* configure = static_cast<xcb_configure_notify_event_t*>(message);
            // A drag sends many sizes: the program follows the last.
            if (configure->window == m_window && (configure->width != m_size.width || configure->height != m_size.height))
                m_settle.start(kSettleMs);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (static_cast<xcb_destroy_notify_event_t*>(message)->window == m_window && !m_gone) {
                // Set before the callback, so that drawing done while handling the event is
                // already suppressed.
                m_gone = true;
                m_events(SessionEvent::HostGone);
            }
            break;
        }
        // Qt still gets every event, including those acted on here.
        return false;
    }

private:
    // Each differing size restarts the timer: changes at 0, 100 and 200 ms give a single report at
    // about 350 ms.
    static constexpr int kSettleMs = 150;

    // Asks the server for the size at this moment instead of keeping one from an event. If the
    // window has vanished meanwhile, the old size stays and nothing is reported.
    void Resized() {
        auto* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
        if (!geometry) return;
        m_size = {geometry->width, geometry->height};
        std::free(geometry);
        m_events(SessionEvent::HostResized);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    user::HostSize m_size;
    // Tells only of the window's destruction: an ending signal also reports HostGone but leaves
    // this false.
    bool m_gone = false;
    std::function<void(SessionEvent)> m_events;
    QTimer m_settle;
    EndingSignals m_signals;
};

std::unique_ptr<Host>& TheHost() {
    static std::unique_ptr<Host> host;
    return host;
}

// Once the host is gone, drawing into it would only earn errors.
class WhileHostLives final : public Presenter {
public:
    WhileHostLives(Host& host, std::unique_ptr<Presenter> inner) : m_host(host), m_inner(std::move(inner)) {}
    std::shared_ptr<gdi::PixelSource> Memory() const override { return m_inner->Memory(); }
    void Present(gdi::Surface& surface, const RECT& area) override {
        if (!m_host.Gone()) m_inner->Present(surface, area);
    }

private:
    // Borrowed from TheHost(), so the presenter must not outlive that Host.
    Host& m_host;
    std::unique_ptr<Presenter> m_inner;
};

}  // namespace

std::optional<user::HostSize> HostWindow::Attach(uint32_t window, std::function<void(user::SessionEvent)> events) {
    xcb_connection_t* connection = Connection();
    if (!connection) return std::nullopt;
    if (window == 0) window = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Also the test that the window exists: an unknown id yields no reply, and any earlier host
    // stays in place.
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return std::nullopt;
    const user::HostSize size{geometry->width, geometry->height};
    std::free(geometry);
    TheHost() = std::make_unique<Host>(connection, window, size, std::move(events));
    return size;
}

bool HostWindow::Attached() { return TheHost() != nullptr; }

user::HostSize HostWindow::Size() { return TheHost() ? TheHost()->Size() : user::HostSize{}; }

// Needs a successful Attach before it, as the host is used unchecked.
std::unique_ptr<Presenter> HostWindow::CreatePresenter() {
    Host& host = *TheHost();
    std::unique_ptr<Presenter> presenter = CreateSharedMemoryPresenter(uint32_t(host.Window()));
    if (!presenter) presenter = MakePutImagePresenter(host.Connection(), host.Window());
    return std::make_unique<WhileHostLives>(host, std::move(presenter));
}

}  // namespace platform::qt
