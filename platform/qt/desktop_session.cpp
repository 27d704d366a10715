/*
 * Answers the program's questions about the user's session by forwarding each call to the function
 * that does the work; the adapter itself keeps no state. Two answers draw on more than one source:
 * idle time depends on the kind of session, and the screen counts as held if either of two checks
 * says so.
 */
#include "platform/qt/desktop_session.h"

#include <cstdlib>
#include <string_view>

#include "platform/qt/host_window.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/x_screen_saver.h"

namespace platform::qt {
namespace {

// Either variable is enough; an unset one gives null, and an empty WAYLAND_DISPLAY does not count.
bool InWaylandSession() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (type && std::string_view(type) == "wayland") || (display && *display);
}

class QtDesktopSession final : public user::DesktopSession {
public:
    // In a Wayland session an X server (XWayland) sees only the input of its
    // own clients: there the compositor's count is the user's.
    std::optional<uint32_t> MillisecondsSinceInput() override {
        if (InWaylandSession()) return DesktopIdleMilliseconds();
        // The qt:: is needed: the bare name would find this method and call itself without end.
        return qt::MillisecondsSinceInput();
    }
    void HoldBlanking(bool hold) override { qt::HoldBlanking(hold); }
    bool HoldsBlanking() override { return qt::HoldsBlanking(); }
    bool ScreenHeldByOthers() override { return qt::ScreenHeldByOthers() || DesktopScreenSaverActive(); }
    bool ScreenSaverInhibited() override { return qt::ScreenSaverInhibited(); }
    void WatchSession(std::function<void(user::SessionEvent)> handler) override { qt::WatchSession(std::move(handler)); }
    std::optional<user::HostSize> AttachHost(uint32_t window, std::function<void(user::SessionEvent)> events) override {
        return HostWindow::Attach(window, std::move(events));
    }
    user::HostSize CurrentHostSize() override { return HostWindow::Size(); }
};

}  // namespace

user::DesktopSession& DisplaySession() {
    static QtDesktopSession session;
    return session;
}

}  // namespace platform::qt
