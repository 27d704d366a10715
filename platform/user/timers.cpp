// Window timers. A due timer produces one WM_TIMER when the loop asks for it,
// never a backlog: the next due time steps forward by whole periods past now.
#include <algorithm>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/session_state.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

// Window and id together identify a timer, so two windows may use the same id. dueMs is on the
// clock of TimerMs, to which SetTimer adds the period.
struct Timer {
    HWND window;
    UINT id;
    int64_t periodMs;
    int64_t dueMs;
    TIMERPROC proc;
};

struct Timers {
    std::vector<Timer> list;
    UINT nextWindowlessId = 1;
};

Timers& State() { return kernel::SessionPart<Timers>(); }

auto FindTimer(HWND window, UINT id) {
    return std::find_if(State().list.begin(), State().list.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

int64_t NextTimerDue() {
    // Real due times are not negative, so -1 can stand for no timer; RunFor and the virtual pump
    // both test for it.
    int64_t due = -1;
    for (const Timer& timer : State().list)
        if (due < 0 || timer.dueMs < due) due = timer.dueMs;
    return due;
}

bool TakeDueTimer(int64_t now, MSG* msg) {
    auto due = State().list.end();
    // Picks the timer that has been due longest, so timers fire in due order; on a tie the one
    // earlier in the list wins.
    for (auto it = State().list.begin(); it != State().list.end(); ++it)
        if (it->dueMs <= now && (due == State().list.end() || it->dueMs < due->dueMs)) due = it;
    if (due == State().list.end()) return false;
    *msg = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc),
               static_cast<DWORD>(GetTickCount()), PointerPosition()};
    // A timer slightly late keeps its rhythm: due 100, period 10, taken at 105, next due 110.
    // Taken at 137, 110 is already past, so it starts afresh from now at 147 and the missed ticks
    // are dropped.
    due->dueMs += due->periodMs;
    if (due->dueMs <= now) due->dueMs = now + due->periodMs;
    return true;
}

void KillTimersOf(HWND window) {
    std::erase_if(State().list, [&](const Timer& t) { return t.window == window; });
}

}  // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (window && !FindWindowRecord(window)) return 0;
    // Without a window the caller's id is ignored and a fresh one given, so such a call adds a new
    // timer and the returned id is needed to kill it.
    if (!window) id = State().nextWindowlessId++;
    // A period of 0 would leave the timer due for ever after firing, so at least 1 ms is used.
    int64_t period = std::max<UINT>(elapseMs, 1);
    int64_t due = platform::clock::TimerMs() + period;
    // Setting a timer that exists replaces its period and procedure and restarts its wait, so
    // there is never a second entry for the pair.
    if (auto existing = FindTimer(window, id); existing != State().list.end()) {
        *existing = Timer{window, id, period, due, proc};
    } else {
        State().list.push_back(Timer{window, id, period, due, proc});
    }
    // 0 means failure to the caller, so a window timer with id 0 reports 1. It is still stored
    // under 0, the id KillTimer has to be given.
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT id) {
    auto timer = FindTimer(window, id);
    if (timer == State().list.end()) return FALSE;
    State().list.erase(timer);
    return TRUE;
}
