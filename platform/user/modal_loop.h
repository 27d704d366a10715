// Inside USER: the loop of every modal window (dialog boxes, message boxes,
// the file dialog). It is the ordinary GetMessage/DispatchMessage loop, so
// the messages of every other window, their timers included, keep being
// delivered; in virtual time it lets the idle hook act when nothing is
// pending and otherwise moves the clock to the next timer.
#pragma once

#include <functional>

#include "platform/types.h"

namespace platform::user {

// Runs until `done` holds, giving the dialog's messages to IsDialogMessage
// when `dialog` is set. Returns false when WM_QUIT ended it; the quit
// message is posted again for the loop that owns it.
bool RunModalLoop(HWND dialog, const std::function<bool()>& done);
// Makes a waiting modal loop look at `done` again.
void WakeModalLoop();

// Tells the dialog hook (hooks.h) that a modal dialog has opened.
void NotifyDialogOpened(HWND dialog);

}  // namespace platform::user
