// The user's session on the display: the X server's screen-saver extension
// and grabs (x_screen_saver.h), the session and system buses (session_bus.h),
// and the window the screen may become (host_window.h).
#pragma once

#include "platform/user/desktop_backend.h"

namespace platform::qt {

user::DesktopSession& DisplaySession();

}  // namespace platform::qt
