// Inside USER: the window table, the posted-message queue and the timer list.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/user/backend.h"
#include "platform/user/user.h"

namespace platform::user {

// WM_SETTEXT's wParam, unused by the system, says inside USER that lParam is
// UTF-16 text (SetWindowTextW).
inline constexpr WPARAM kUnicodeText = 1;

struct WindowClass {
    std::string name;
    WNDCLASS info{};
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // screen coordinates for top-level windows, parent client coordinates for children
    HWND parent = nullptr;
    int id = 0;
    // The text in the code page, and as the user typed it: the same text,
    // but for characters the code page lacks, which `text` has as '?'.
    std::string text;
    std::u16string unicodeText;
    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    bool modal = false;  // a dialog run by DialogBox: its widget blocks the others' input

    // A top-level window's host: it holds the surface the window draws on
    // and shows it. Made with the window, gone with it.
    std::unique_ptr<WindowHost> host;

    // The update region, kept as its bounding rectangle.
    bool updatePending = false;
    bool eraseBackground = false;
    RECT update{};

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    bool IsTopLevel() const { return (style & WS_CHILD) == 0; }
};

Window* FindWindowRecord(HWND handle);
// Top-level windows in creation order (the last created is the topmost).
std::vector<Window*> TopLevelWindows();
std::vector<Window*> ChildrenOf(HWND parent);
// Whether any window waits to be painted, asked without making a list.
bool AnyPaintPending();
// The window's top-left client corner in screen coordinates.
POINT ClientOrigin(const Window& window);

// Posts a message produced by input (coalescing mouse moves as USER does).
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks the whole or part of a window for painting (internal form of InvalidateRect).
void AddToUpdateRegion(Window& window, const RECT& clientRect, bool erase);

// Timers: the earliest due time in platform milliseconds, or -1 when none.
int64_t NextTimerDue();
// Produces the WM_TIMER message of the first timer due at or before now.
bool TakeDueTimer(int64_t now, MSG* msg);
void KillTimersOf(HWND window);

// Produces a WM_PAINT for the first visible window with a pending update.
bool TakePendingPaint(MSG* msg);

// The events the message loop waits on: the window system's, unless the
// simulation has put its own pump in front (virtual time).
EventPump& Pump();
void UseEventPump(EventPump* pump);  // null: the window system's again

// Delivers one pending message without waiting (posted, paint, then timer);
// false when nothing was pending.
bool DispatchOnePending();

// Where the pointer is, in screen coordinates; input and tests keep it current.
void SetPointerPosition(POINT screen);
POINT PointerPosition();

// The window receiving the mouse: the capture, else the topmost visible
// window under the point (enabled children included). None when that window
// takes no input.
HWND MouseTarget(POINT screen);

// Whether the user's input may reach the window now: it and its parents are
// enabled and not being destroyed, and no modal dialog shows above its
// top-level window.
bool TakesInput(HWND window);

}  // namespace platform::user

namespace platform::user {

// What the window's host is told of it.
WindowState StateOf(const Window& window);

// Mouse buttons held now (MK_ flags), kept by PostMouseInput.
WPARAM HeldButtons();

}  // namespace platform::user

namespace platform::user {
bool QuitInQueue(int* exitCode);
void RemoveQuit();
}  // namespace platform::user
