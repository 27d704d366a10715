// The graphics context a presenter puts a window's images through: no
// exposure events come of its copies.
#pragma once

#include <xcb/xcb.h>

namespace platform::qt {

class WindowContext {
public:
    WindowContext(xcb_connection_t* connection, xcb_window_t window)
        : m_connection(connection), m_context(xcb_generate_id(connection)) {
        const uint32_t noExposures = 0;
        xcb_create_gc(connection, m_context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    ~WindowContext() {
        xcb_free_gc(m_connection, m_context);
        xcb_flush(m_connection);
    }
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    xcb_gcontext_t Id() const { return m_context; }

private:
    xcb_connection_t* m_connection;
    xcb_gcontext_t m_context;
};

}  // namespace platform::qt
