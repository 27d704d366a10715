// The message queue and the message loop. One thread does everything: posted
// and input messages come first, then WM_PAINT for windows with an update
// region, then WM_TIMER for timers that are due; with nothing to deliver the
// loop waits on the event pump until the next timer is due.
#include <algorithm>
#include <deque>

#include "platform/kernel/clock.h"
#include "platform/kernel/session_state.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

// Input messages are told apart from posted ones: they reach their window
// only if it still takes input when they are taken from the queue.
struct QueuedMessage {
    MSG msg;
    bool input = false;
};

std::deque<QueuedMessage>& Queue() { return kernel::SessionPart<std::deque<QueuedMessage>>(); }

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{window, message, wParam, lParam, static_cast<DWORD>(GetTickCount()), PointerPosition()};
    return msg;
}

bool Matches(const MSG& msg, HWND window, UINT first, UINT last) {
    if (window && msg.hwnd != window) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

void DropInputForWindowsThatTakeNone() {
    std::erase_if(Queue(), [](const QueuedMessage& queued) { return queued.input && !TakesInput(queued.msg.hwnd); });
}

bool TakePosted(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
    DropInputForWindowsThatTakeNone();
    for (auto it = Queue().begin(); it != Queue().end(); ++it) {
        if (!Matches(it->msg, window, first, last) && it->msg.message != WM_QUIT) continue;
        *msg = it->msg;
        if (remove) Queue().erase(it);
        return true;
    }
    return false;
}

// Looks for a message without waiting, in the documented order of priority.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP; }

// Before a mouse message reaches its window, the window may set the pointer
// shape (only while the mouse is not captured).
void SendSetCursor(const MSG& msg) {
    if (!IsMouseMessage(msg.message) || GetCapture() || !FindWindowRecord(msg.hwnd)) return;
    SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
                MAKELPARAM(HTCLIENT, msg.message));
}

// Whether FindMessage would find one, without taking it.
bool MessageReady(HWND window, UINT first, UINT last) {
    DropInputForWindowsThatTakeNone();
    const bool posted = std::any_of(Queue().begin(), Queue().end(), [&](const QueuedMessage& queued) {
        return Matches(queued.msg, window, first, last) || queued.msg.message == WM_QUIT;
    });
    const int64_t due = NextTimerDue();
    return posted || AnyPaintPending() || (due >= 0 && due <= platform::clock::TimerMs());
}

bool FindMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
    if (TakePosted(msg, window, first, last, remove)) {
        if (remove) SendSetCursor(*msg);
        return true;
    }
    if (TakePendingPaint(msg)) return true;
    return TakeDueTimer(platform::clock::TimerMs(), msg);
}

EventPump* g_pump = nullptr;

}  // namespace

EventPump& Pump() { return g_pump ? *g_pump : Windows().Events(); }

void UseEventPump(EventPump* pump) { g_pump = pump; }

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!TakesInput(window)) return;
    QueuedMessage input{MakeMessage(window, message, wParam, lParam), true};
    if (message == WM_MOUSEMOVE && !Queue().empty() && Queue().back().input &&
        Queue().back().msg.message == WM_MOUSEMOVE && Queue().back().msg.hwnd == window) {
        Queue().back() = input;
        return;
    }
    Queue().push_back(input);
}

bool DispatchOnePending() {
    Pump().ProcessPending();
    MSG msg;
    if (!FindMessage(&msg, nullptr, 0, 0, true)) return false;
    if (msg.message == WM_QUIT) {
        Queue().push_front({msg});  // leave it for the loop that owns it
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !FindWindowRecord(window)) return FALSE;
    Queue().push_back({MakeMessage(window, message, wParam, lParam)});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue().push_back({MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0)});
}

// Input that came while the program worked goes before what the queue holds
// ready. With nothing ready the wait handles it, and a wait handles what
// arrived while it waited: the loop asks the pump once a message, which for
// a timer step is the wait alone.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
    if (MessageReady(window, first, last)) Pump().ProcessPending();
    while (!FindMessage(msg, window, first, last, true)) Pump().WaitForWork(NextTimerDue());
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    Pump().ProcessPending();
    return FindMessage(msg, window, first, last, (remove & PM_REMOVE) != 0);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Text entry goes to the Qt widgets of edit controls directly, so key
// messages never need translating into characters here.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(handle);
    if (!window || !window->proc) return 0;
    return window->proc(handle, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

namespace platform::user {

bool QuitInQueue(int* exitCode) {
    for (const QueuedMessage& queued : Queue())
        if (queued.msg.message == WM_QUIT) {
            if (exitCode) *exitCode = static_cast<int>(queued.msg.wParam);
            return true;
        }
    return false;
}

void RemoveQuit() {
    std::erase_if(Queue(), [](const QueuedMessage& queued) { return queued.msg.message == WM_QUIT; });
}

}  // namespace platform::user
