// Driving the platform without a user: a virtual clock whose timers fire in
// due order with the messages between them delivered, pointer and key input
// injected as the backend would post it, and the screen read back. Tests and
// the shot tool use this; the program's code is the same in either mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/types.h"

namespace platform::sim {

// Starts the virtual clock at the given local date and time. From then on
// the message loop never waits for a timer: with nothing else to do it moves
// the clock to the next one.
void UseVirtualTime(int year, int month, int day, int hour, int minute, int second);

// Delivers every pending message (posted, input, paint) and every timer that
// is due now; returns when nothing is left.
void DeliverPending();
// Moves the virtual clock forward, firing each timer at its due time and
// delivering what it causes before the next; stops early when the quit
// message arrives. Returns false when it stopped on quit.
bool RunFor(int64_t ms);
// True once WM_QUIT has been posted (and, for tests, its exit code).
bool QuitPosted(int* exitCode = nullptr);
void ClearQuit();

// Input, in screen coordinates, posted to the window under the pointer or
// holding the capture, with WM_SETCURSOR first as USER sends it.
void MovePointer(int x, int y);
void PressButton(UINT downMessage);  // WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN
void ReleaseButton(UINT upMessage);
void PressKey(UINT virtualKey, bool alt = false);

// Acting on a control through its widget, as the user would: a click on
// a button, text typed into an edit, an entry chosen in a dropped list.
// False when the control has no widget of that kind, or takes no input now.
bool ClickControl(HWND control);
bool TypeText(HWND control, const std::string& text);
// Characters of any script, one key each.
bool TypeText(HWND control, const std::u16string& text);
bool ChooseFromList(HWND combo, int index);

// Called by a modal loop in virtual time when it has nothing to do; return
// true when the hook did something (pressed a button, moved time...).
void SetIdleHook(std::function<bool()> hook);

// What the screen shows: the visible top-level windows, controls and all, over black.
gdi::Surface CaptureScreen();
// The pointer shape now shown (null for none) and whether it is visible.
HCURSOR CurrentCursor();

}  // namespace platform::sim

namespace platform::user {
bool RunIdleHook();
}
