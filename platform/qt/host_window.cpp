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
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/display.h"
#include "platform/qt/application.h"
#include "platform/qt/shared_memory_presenter.h"
#include "platform/qt/window_backend.h"
#include "platform/user/display_host.h"
#include "platform/user/user.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"

namespace platform::qt {
namespace {

xcb_connection_t* Connection() {
    EnsureApplication();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void PostToEveryWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    for (user::Window* window : user::TopLevelWindows()) PostMessage(window->handle, message, wParam, lParam);
}

// The ending signals, passed from the handler to the event loop through a pipe.
class EndingSignals {
public:
    EndingSignals() {
        if (pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction action {};
        action.sa_handler = &EndingSignals::Caught;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
        m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [] {
            char drained[16];
            while (read(s_pipe[0], drained, sizeof drained) > 0) {
            }
            PostToEveryWindow(WM_CLOSE, 0, 0);
        });
    }

private:
    static void Caught(int) {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(s_pipe[1], &byte, 1);
    }

    static inline int s_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class Host final : public QAbstractNativeEventFilter {
public:
    Host(xcb_connection_t* connection, xcb_window_t window, int width, int height)
        : m_connection(connection), m_window(window), m_width(width), m_height(height) {
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection);
        m_settle.setSingleShot(true);
        QObject::connect(&m_settle, &QTimer::timeout, [this] { Resized(); });
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_connection_t* Connection() const { return m_connection; }
    xcb_window_t Window() const { return m_window; }
    bool Gone() const { return m_gone; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY: {
            auto* configure = static_cast<xcb_configure_notify_event_t*>(message);
            // A drag sends many sizes: the saver is built again for the last.
            if (configure->window == m_window && (configure->width != m_width || configure->height != m_height))
                m_settle.start(kSettleMs);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (static_cast<xcb_destroy_notify_event_t*>(message)->window == m_window && !m_gone) {
                m_gone = true;
                PostToEveryWindow(WM_CLOSE, 0, 0);
            }
            break;
        }
        return false;
    }

private:
    static constexpr int kSettleMs = 150;

    void Resized() {
        auto* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
        if (!geometry) return;
        m_width = geometry->width;
        m_height = geometry->height;
        std::free(geometry);
        display::FollowHost(m_width, m_height);
        PostToEveryWindow(WM_DISPLAYCHANGE, WPARAM(display::ColourBits()),
                          LPARAM(uint32_t(m_width) | uint32_t(m_height) << 16));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    int m_width, m_height;
    bool m_gone = false;
    QTimer m_settle;
    EndingSignals m_signals;
};

std::unique_ptr<Host>& TheHost() {
    static std::unique_ptr<Host> host;
    return host;
}

// Draws a window's surface into the host: from shared memory where the X
// server takes it, else by plain image requests of as many rows as one
// request carries.
class HostedBackend final : public WindowBackend {
public:
    HostedBackend(HWND window, Host& host)
        : m_window(window),
          m_host(host),
          m_presenter(SharedMemoryPresenter::CreateForWindow(host.Window())),
          m_context(xcb_generate_id(host.Connection())),
          m_controls(new QWidget) {
        const uint32_t noExposures = 0;
        xcb_create_gc(host.Connection(), m_context, host.Window(), XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    ~HostedBackend() override {
        xcb_free_gc(m_host.Connection(), m_context);
        xcb_flush(m_host.Connection());
        delete m_controls;
    }

    void Show(bool visible) override {
        if (!visible) return;
        Sync();
        if (user::Window* window = user::FindWindowRecord(m_window)) Present({0, 0, window->Width(), window->Height()});
    }

    // A surface made anew moves into the shared memory too.
    void Sync() override {
        user::Window* window = user::FindWindowRecord(m_window);
        if (!m_presenter || !window || !window->surface || m_presenter->Holds(*window->surface)) return;
        if (auto shared = m_presenter->CopyIntoMemory(*window->surface)) window->surface = shared;
        else m_presenter.reset();
    }

    void Activate() override {}
    void SetPointer(HCURSOR) override {}
    // The controls are made but never seen: the host's owner has the input.
    QWidget* Widget() override { return m_controls; }

    void Present(const RECT& area) override {
        user::Window* window = user::FindWindowRecord(m_window);
        if (m_host.Gone() || !window || !window->surface) return;
        const gdi::Surface& surface = *window->surface;
        if (m_presenter && m_presenter->Holds(surface)) return m_presenter->Put(surface, area);
        PutRows(surface, area);
    }

private:
    void PutRows(const gdi::Surface& surface, const RECT& area) {
        xcb_connection_t* connection = m_host.Connection();
        const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
        const int right = std::min<int>(area.right, surface.width), bottom = std::min<int>(area.bottom, surface.height);
        if (left >= right || top >= bottom) return;
        const int width = right - left;
        const uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4u - 64u;
        const int rowsPerRequest = std::max<int>(1, int(requestBytes / (uint32_t(width) * 4u)));
        std::vector<uint32_t> rows;
        for (int y = top; y < bottom; y += rowsPerRequest) {
            const int count = std::min(rowsPerRequest, bottom - y);
            rows.resize(size_t(width) * count);
            for (int row = 0; row < count; ++row)
                std::copy_n(&surface.pixels[size_t(y + row) * surface.width + left], width, &rows[size_t(row) * width]);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_host.Window(), m_context, uint16_t(width),
                          uint16_t(count), int16_t(left), int16_t(y), 0, 24, uint32_t(rows.size() * 4),
                          reinterpret_cast<const uint8_t*>(rows.data()));
        }
        xcb_flush(connection);
    }

    HWND m_window;
    Host& m_host;
    std::unique_ptr<SharedMemoryPresenter> m_presenter;
    xcb_gcontext_t m_context;
    QWidget* m_controls;
};

}  // namespace

bool HostWindow::Attach(uint32_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection) return false;
    if (window == 0) window = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    const int width = geometry->width, height = geometry->height;
    std::free(geometry);
    display::FollowHost(width, height);
    TheHost() = std::make_unique<Host>(connection, window, width, height);
    return true;
}

bool HostWindow::Attached() { return TheHost() != nullptr; }

std::unique_ptr<WindowBackend> HostWindow::CreateBackend(HWND window) {
    return std::make_unique<HostedBackend>(window, *TheHost());
}

}  // namespace platform::qt

BOOL SetDisplayHost(DWORD nativeWindow) {
    return !platform::sim::IsHeadless() && platform::qt::HostWindow::Attach(nativeWindow);
}
