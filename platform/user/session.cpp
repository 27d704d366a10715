// The session's state and events, from the window system's desktop session
// (desktop_backend.h); headless there is none, and nothing is known.
#include "platform/user/session.h"

#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/kernel/kernel.h"
#include "platform/user/backend.h"
#include "platform/user/display_host.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace platform::user {

// The fallback is one plain DesktopSession shared by every caller, so Desktop() can hand out a
// reference without a null check.
DesktopSession& WindowSystem::Session() {
    static DesktopSession none;
    return none;
}

DesktopSession& Desktop() { return Windows().Session(); }

}  // namespace platform::user

namespace {

using platform::user::Desktop;
using platform::user::SessionEvent;

std::vector<HWND>& Listeners() {
    static std::vector<HWND> windows;
    return windows;
}

// Any event other than Lock is passed on as a suspend, so a new kind of event needs its own case
// here. Messages are posted, which lets each listener act on them from its own message loop.
void TellListeners(SessionEvent event) {
    const bool lock = event == SessionEvent::Lock;
    for (HWND window : Listeners())
        PostMessage(window, lock ? WM_WTSSESSION_CHANGE : WM_POWERBROADCAST, lock ? WTS_SESSION_LOCK : PBT_APMSUSPEND, 0);
}

void TellEveryWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    for (platform::user::Window* window : platform::user::TopLevelWindows())
        PostMessage(window->handle, message, wParam, lParam);
}

// AttachHost receives this as its callback. A vanished host becomes a WM_CLOSE for every top-level
// window, leaving each to close in its own way; events other than a resize are ignored.
void HostChanged(SessionEvent event) {
    if (event == SessionEvent::HostGone) return TellEveryWindow(WM_CLOSE, 0, 0);
    if (event != SessionEvent::HostResized) return;
    const platform::user::HostSize size = Desktop().CurrentHostSize();
    // The display takes the new size before the windows are told, so their handlers do not lay out
    // against the old one.
    platform::display::FollowHost(size.width, size.height);
    // Width goes in the low 16 bits and height in the high ones: 800 by 600 gives 0x02580320.
    TellEveryWindow(WM_DISPLAYCHANGE, WPARAM(platform::display::ColourBits()),
                    LPARAM(uint32_t(size.width) | uint32_t(size.height) << 16));
}

}  // namespace

BOOL GetLastInputInfo(PLASTINPUTINFO info) {
    if (!info) return FALSE;
    // An empty answer means the idle time is unknown; the call then fails and dwTime keeps its old
    // value.
    auto idle = Desktop().MillisecondsSinceInput();
    if (!idle) return FALSE;
    // Turns a duration into a moment on the tick clock: at tick 50000 with 3000 ms idle, dwTime is
    // 47000. Unsigned arithmetic keeps the difference right across a tick wrap.
    info->dwTime = GetTickCount() - *idle;
    return TRUE;
}

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags) {
    // Read before the hold is changed below, so the caller gets the earlier state.
    const EXECUTION_STATE before = ES_CONTINUOUS | (Desktop().HoldsBlanking() ? ES_DISPLAY_REQUIRED : 0);
    // Without ES_CONTINUOUS the hold stays as it is. With it, the display flag decides: present
    // takes the hold, absent gives it back.
    if (flags & ES_CONTINUOUS) Desktop().HoldBlanking((flags & ES_DISPLAY_REQUIRED) != 0);
    return before;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    if (action != SPI_GETSCREENSAVERRUNNING || !value) return FALSE;
    *static_cast<BOOL*>(value) = Desktop().ScreenHeldByOthers();
    return TRUE;
}

BOOL IsScreenSaverInhibited() { return Desktop().ScreenSaverInhibited(); }

BOOL WTSRegisterSessionNotification(HWND window, DWORD) {
    if (!IsWindow(window)) return FALSE;
    auto& listeners = Listeners();
    // A window is listed once however often it registers, so it gets one message per event and a
    // single unregister removes it.
    if (std::find(listeners.begin(), listeners.end(), window) == listeners.end()) listeners.push_back(window);
    Desktop().WatchSession(&TellListeners);
    return TRUE;
}

BOOL WTSUnRegisterSessionNotification(HWND window) {
    auto& listeners = Listeners();
    const auto found = std::find(listeners.begin(), listeners.end(), window);
    if (found == listeners.end()) return FALSE;
    listeners.erase(found);
    // The watch is shared by all listeners, so it ends only when the last one leaves.
    if (listeners.empty()) Desktop().WatchSession(nullptr);
    return TRUE;
}

BOOL SetDisplayHost(DWORD nativeWindow) {
    // The size returned here sets the display at once; later changes arrive through HostChanged.
    // If attaching fails, the display keeps its size.
    auto size = Desktop().AttachHost(nativeWindow, &HostChanged);
    if (!size) return FALSE;
    platform::display::FollowHost(size->width, size->height);
    return TRUE;
}
