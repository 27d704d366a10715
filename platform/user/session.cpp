// The session's state from the X server and the buses, through platform/qt;
// headless (tests, the shot tool) there is no session to ask.
#include "platform/user/session.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/qt/session_bus.h"
#include "platform/qt/x_screen_saver.h"
#include "platform/user/simulation.h"
#include "platform/user/user.h"

namespace {

std::vector<HWND>& Listeners() {
    static std::vector<HWND> windows;
    return windows;
}

void Broadcast(platform::qt::SessionEvent event) {
    const bool lock = event == platform::qt::SessionEvent::Lock;
    for (HWND window : Listeners())
        PostMessage(window, lock ? WM_WTSSESSION_CHANGE : WM_POWERBROADCAST, lock ? WTS_SESSION_LOCK : PBT_APMSUSPEND, 0);
}

}  // namespace

BOOL GetLastInputInfo(PLASTINPUTINFO info) {
    if (!info || platform::sim::IsHeadless()) return FALSE;
    auto idle = platform::qt::MillisecondsSinceInput();
    if (!idle) return FALSE;
    info->dwTime = GetTickCount() - *idle;
    return TRUE;
}

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags) {
    if (platform::sim::IsHeadless()) return 0;
    const EXECUTION_STATE before = ES_CONTINUOUS | (platform::qt::HoldsBlanking() ? ES_DISPLAY_REQUIRED : 0);
    if (flags & ES_CONTINUOUS) platform::qt::HoldBlanking((flags & ES_DISPLAY_REQUIRED) != 0);
    return before;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    if (action != SPI_GETSCREENSAVERRUNNING || !value) return FALSE;
    *static_cast<BOOL*>(value) = !platform::sim::IsHeadless() &&
                                 (platform::qt::ScreenHeldByOthers() || platform::qt::DesktopScreenSaverActive());
    return TRUE;
}

BOOL IsScreenSaverInhibited() { return !platform::sim::IsHeadless() && platform::qt::ScreenSaverInhibited(); }

BOOL WTSRegisterSessionNotification(HWND window, DWORD) {
    if (!IsWindow(window)) return FALSE;
    auto& listeners = Listeners();
    if (std::find(listeners.begin(), listeners.end(), window) == listeners.end()) listeners.push_back(window);
    if (!platform::sim::IsHeadless()) platform::qt::WatchSession(&Broadcast);
    return TRUE;
}

BOOL WTSUnRegisterSessionNotification(HWND window) {
    auto& listeners = Listeners();
    const auto found = std::find(listeners.begin(), listeners.end(), window);
    if (found == listeners.end()) return FALSE;
    listeners.erase(found);
    if (listeners.empty()) platform::qt::StopWatchingSession();
    return TRUE;
}
