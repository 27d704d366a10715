#include "platform/user/modal_loop.h"

#include "platform/user/dialog.h"
#include "platform/user/hooks.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {
DialogHook g_dialogHook;
}

void SetDialogHook(DialogHook hook) { g_dialogHook = std::move(hook); }

void NotifyDialogOpened(HWND dialog) {
    if (g_dialogHook) g_dialogHook(dialog);
}

bool RunModalLoop(HWND dialog, const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // In virtual time the idle hook acts when nothing is pending.
            // What it does may close this loop's window: look at `done` again.
            if (Pump().Idle()) continue;
            GetMessage(&msg, nullptr, 0, 0);
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialog && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void WakeModalLoop() { PostMessage(nullptr, WM_NULL, 0, 0); }

}  // namespace platform::user
