/*
 * Opens a short-lived connection to the display and looks up the visual of the chosen screen's
 * root window; a failed connection or a visual without true or direct colour gives the reason as
 * text.
 */
#include "platform/qt/x_server_check.h"

#include <xcb/xcb.h>

namespace platform::qt {
namespace {

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
    // Visuals are listed under their depths, so the search goes through both levels.
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

}  // namespace

std::optional<std::string> XServerUnusable(const char* display) {
    const std::string name = display && *display ? display : "(DISPLAY not set)";
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    std::optional<std::string> reason;
    // xcb_connect returns an object even when it fails, which is why the error is asked for and
    // the disconnect below runs in both cases.
    if (xcb_connection_has_error(connection)) {
        reason = "cannot open the display " + name;
    } else {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // A display named :0.1 moves on one screen.
        for (int i = 0; i < screenNumber && screens.rem; i++) xcb_screen_next(&screens);
        const xcb_visualtype_t* visual = screens.rem ? FindVisual(screens.data, screens.data->root_visual) : nullptr;
        if (!visual || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
            reason = "the display " + name + " shows its colours through a colour map, which this program cannot draw on";
    }
    xcb_disconnect(connection);
    return reason;
}

}  // namespace platform::qt
