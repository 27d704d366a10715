// A window of another program that the program's screen has become
// (SetDisplayHost): a desktop screen saver's, into which the program draws
// its full-screen window as a display mode. Its size is the screen's, its
// changes of size and its end reach the program's windows as messages, and
// so do SIGTERM, SIGINT and SIGHUP, so that the program ends cleanly when
// the screen saver stops it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"

namespace platform::qt {

class WindowBackend;

class HostWindow {
public:
    // 0 is the root window. False when the display has no such window.
    static bool Attach(uint32_t window);
    static bool Attached();
    // What draws a top-level window into the host.
    static std::unique_ptr<WindowBackend> CreateBackend(HWND window);
};

}  // namespace platform::qt
