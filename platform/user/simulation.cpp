// The platform driven by tests and tools instead of a user and a wall clock.
#include <algorithm>

#include "platform/display.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/clock.h"
#include "platform/user/controls.h"
#include "platform/user/cursor_table.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {
std::function<bool()> g_idleHook;
}

// With no hook set this is false, which sends the modal loop on to GetMessage instead of round
// again.
bool RunIdleHook() { return g_idleHook && g_idleHook(); }

}  // namespace platform::user

namespace platform::sim {
namespace {

using namespace platform::user;

// A safety net against handlers that post to themselves for ever.
constexpr int kMaxMessagesPerDelivery = 1'000'000;

// Time that passes only when nothing else is to be done: the window
// system's events are handled as they come, but waiting for a timer moves
// the clock to it at once.
class VirtualTimePump final : public EventPump {
public:
    void ProcessPending() override { Windows().Events().ProcessPending(); }
    // A negative due time means that no timer exists, as NextTimerDue reports it. The clock then
    // has nowhere to jump, and only a real wait for window-system events can bring work.
    void WaitForWork(int64_t dueMs) override {
        if (dueMs < 0) return Windows().Events().WaitForWork(dueMs);
        // An overdue timer must not turn the clock back, so the later of the two times is used.
        clock::SetNow(std::max(dueMs, clock::NowMs()));
        ProcessPending();
    }
    bool Idle() override { return RunIdleHook(); }
};

// The control's widget, when the user could act on it now.
ControlWidget* UsableWidget(HWND control) { return TakesInput(control) ? ListedControlWidget(control) : nullptr; }

}  // namespace

void UseVirtualTime(int year, int month, int day, int hour, int minute, int second) {
    // Static because the message loop keeps using the pump, through its address, after this
    // function has returned.
    static VirtualTimePump pump;
    clock::UseVirtual(clock::LocalTimeToSeconds(year, month, day, hour, minute, second) * 1000);
    UseEventPump(&pump);
}

void DeliverPending() {
    for (int i = 0; i < kMaxMessagesPerDelivery; ++i) {
        // Checked before every dispatch, so messages behind a quit stay undelivered. The quit
        // itself stays in the queue, where RunFor and QuitPosted can see it until ClearQuit
        // removes it.
        if (QuitInQueue(nullptr)) return;
        if (!DispatchOnePending()) return;
    }
}

// Alternates between emptying the queue and jumping to the next timer. With a 40 ms timer just
// set, RunFor(100) fires it at 40 and 80 and leaves the clock at 100.
bool RunFor(int64_t ms) {
    const int64_t end = clock::NowMs() + ms;
    for (;;) {
        DeliverPending();
        if (QuitInQueue(nullptr)) return false;
        int64_t due = NextTimerDue();
        // A timer due exactly at the end still fires; later ones wait for the next call.
        if (due < 0 || due > end) break;
        // A handler or hook may have moved the clock past this due time already, and the clock
        // must not step back to it.
        clock::SetNow(std::max(due, clock::NowMs()));
    }
    clock::SetNow(end);
    DeliverPending();
    return !QuitInQueue(nullptr);
}

bool QuitPosted(int* exitCode) { return QuitInQueue(exitCode); }
void ClearQuit() { RemoveQuit(); }

void MovePointer(int x, int y) { PostMouseInput(WM_MOUSEMOVE, {x, y}, 0); }
void PressButton(UINT downMessage) { PostMouseInput(downMessage, PointerPosition(), 0); }
void ReleaseButton(UINT upMessage) { PostMouseInput(upMessage, PointerPosition(), 0); }

void PressKey(UINT virtualKey, bool alt) {
    // The lParam layout of Windows key messages: bit 29 says Alt is down, bits 30 and 31 mark a
    // key that was down and is now released, and the low word is the repeat count, here 1.
    constexpr LPARAM kAltDown = 1 << 29;
    constexpr LPARAM kReleased = LPARAM(3) << 30;
    LPARAM flags = 1 | (alt ? kAltDown : 0);
    PostKeyInput(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, flags);
    PostKeyInput(alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, flags | kReleased);
}

void SetIdleHook(std::function<bool()> hook) { g_idleHook = std::move(hook); }

gdi::Surface CaptureScreen() {
    gdi::Surface screen(display::ScreenWidth(), display::ScreenHeight());
    // Windows are copied in list order, so where two overlap the later one in TopLevelWindows
    // covers the earlier.
    for (Window* window : TopLevelWindows()) {
        if (!window->visible) continue;
        const gdi::Surface source = window->host->Snapshot();
        // Clips the window to the screen. One at left -10 with a 50 pixel wide surface gets left 0
        // and right 40, so each row copies 40 pixels starting at source column 10.
        int left = std::max<int>(0, window->rect.left), right = std::min<int>(screen.width, window->rect.left + source.width);
        int top = std::max<int>(0, window->rect.top), bottom = std::min<int>(screen.height, window->rect.top + source.height);
        // A window wholly above or below the screen gives no rows; one wholly to the side gives a
        // negative width, which the max turns into a copy of nothing.
        for (int y = top; y < bottom; ++y)
            std::copy_n(source.Row(y - window->rect.top) + (left - window->rect.left),
                        std::max(0, right - left), screen.Row(y) + left);
    }
    return screen;
}

HCURSOR CurrentCursor() { return VisibleCursor(); }

bool ClickControl(HWND control) {
    ControlWidget* widget = UsableWidget(control);
    return widget && widget->Click();
}

// Converts to UTF-16 and hands over to the overload below, so both forms share one path to the
// widget.
bool TypeText(HWND control, const std::string& text) { return TypeText(control, kernel::Utf16FromAnsi(text)); }

bool TypeText(HWND control, const std::u16string& text) {
    ControlWidget* widget = UsableWidget(control);
    return widget && widget->Type(text);
}

// False covers three cases: the combo takes no input now, it has no widget, or the widget turned
// the index down.
bool ChooseFromList(HWND combo, int index) {
    ControlWidget* widget = UsableWidget(combo);
    return widget && widget->Choose(index);
}

}  // namespace platform::sim
