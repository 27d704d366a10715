// A window of another program that the program's screen has become
// (SetDisplayHost): a desktop screen saver's, into which the program draws
// its windows as a display mode. Its changes of size and its end are
// reported, and so are SIGTERM, SIGINT and SIGHUP, so that the program ends
// cleanly when the screen saver stops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/presenter.h"
#include "platform/user/desktop_backend.h"

namespace platform::qt {

class HostWindow {
public:
    // 0 is the root window. None when the display has no such window.
    static std::optional<user::HostSize> Attach(uint32_t window, std::function<void(user::SessionEvent)> events);
    static bool Attached();
    static user::HostSize Size();
    // What draws a window's surface into the host: from shared memory where
    // the X server takes it, else by plain image requests.
    static std::unique_ptr<Presenter> CreatePresenter();
};

}  // namespace platform::qt
