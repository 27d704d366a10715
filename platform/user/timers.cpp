// Window timers. A due timer produces one WM_TIMER when the loop asks for it,
// never a backlog: the next due time steps forward by whole periods past now.
#include <algorithm>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

struct Timer {
    HWND window;
    UINT id;
    int64_t periodMs;
    int64_t dueMs;
    TIMERPROC proc;
};

std::vector<Timer> g_timers;
UINT g_nextWindowlessId = 1;

auto FindTimer(HWND window, UINT id) {
    return std::find_if(g_timers.begin(), g_timers.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

int64_t NextTimerDue() {
    int64_t due = -1;
    for (const Timer& timer : g_timers)
        if (due < 0 || timer.dueMs < due) due = timer.dueMs;
    return due;
}

bool TakeDueTimer(int64_t now, MSG* msg) {
    auto due = g_timers.end();
    for (auto it = g_timers.begin(); it != g_timers.end(); ++it)
        if (it->dueMs <= now && (due == g_timers.end() || it->dueMs < due->dueMs)) due = it;
    if (due == g_timers.end()) return false;
    *msg = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc),
               static_cast<DWORD>(GetTickCount()), PointerPosition()};
    due->dueMs += due->periodMs;
    if (due->dueMs <= now) due->dueMs = now + due->periodMs;
    return true;
}

void KillTimersOf(HWND window) {
    std::erase_if(g_timers, [&](const Timer& t) { return t.window == window; });
}

}  // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (window && !FindWindowRecord(window)) return 0;
    if (!window) id = g_nextWindowlessId++;
    int64_t period = std::max<UINT>(elapseMs, 1);
    int64_t due = platform::clock::TimerMs() + period;
    if (auto existing = FindTimer(window, id); existing != g_timers.end()) {
        *existing = Timer{window, id, period, due, proc};
    } else {
        g_timers.push_back(Timer{window, id, period, due, proc});
    }
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT id) {
    auto timer = FindTimer(window, id);
    if (timer == g_timers.end()) return FALSE;
    g_timers.erase(timer);
    return TRUE;
}
