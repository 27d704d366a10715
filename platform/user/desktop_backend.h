// The user's session behind USER's session calls (session.h, display_host.h):
// idle time, the display's own blanking, screen savers and lockers, and the
// window of another program the screen may become. USER owns this interface;
// a backend (platform/qt) implements it over the X server and D-Bus. Without
// one (headless) there is no session to ask: nothing is known, nothing held.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform::user {

enum class SessionEvent {
    Lock,          // the session is to lock, or a locker or desktop screen saver came on
    Sleep,         // the computer is about to sleep
    HostResized,   // the window the screen became has a new size
    HostGone,      // that window went away, or the program was asked to end
};

struct HostSize {
    int width = 0;
    int height = 0;
};

class DesktopSession {
public:
    virtual ~DesktopSession() = default;

    virtual std::optional<uint32_t> MillisecondsSinceInput() { return std::nullopt; }
    virtual void HoldBlanking(bool) {}
    virtual bool HoldsBlanking() { return false; }
    // Another screen saver or a locker holds the screen.
    virtual bool ScreenHeldByOthers() { return false; }
    virtual bool ScreenSaverInhibited() { return false; }
    // From now on Lock and Sleep go to `handler`; null stops the watch.
    virtual void WatchSession(std::function<void(SessionEvent)> handler) {}

    // The screen becomes that X11 window (0: the root window): later top-level
    // windows are drawn into it, and HostResized and HostGone go to `events`.
    // Its size, or none when there is no such window.
    virtual std::optional<HostSize> AttachHost(uint32_t window, std::function<void(SessionEvent)> events) {
        return std::nullopt;
    }
    virtual HostSize CurrentHostSize() { return {}; }
};

// The session of the installed window system.
DesktopSession& Desktop();

}  // namespace platform::user
