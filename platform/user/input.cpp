// Input from the display (or the simulation) becomes posted messages with
// client coordinates, addressed as USER addresses them. A modal dialog holds
// the pointer grab and sees clicks beside it too; they are addressed by
// screen position and must not reach the windows it disabled.
#include <algorithm>

#include "platform/kernel/session_state.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

struct MouseButtons {
    WPARAM held = 0;  // MK_ flags
};

WPARAM& Held() { return kernel::SessionPart<MouseButtons>().held; }

WPARAM ButtonFlag(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MK_MBUTTON;
    default: return 0;
    }
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

bool BelowModalDialog(const Window& topLevel) {
    auto windows = TopLevelWindows();
    auto position = std::find(windows.begin(), windows.end(), &topLevel);
    if (position == windows.end()) return false;
    return std::any_of(std::next(position), windows.end(), [](const Window* above) {
        return above->modal && above->visible;
    });
}

}  // namespace

bool TakesInput(HWND handle) {
    for (Window* window = FindWindowRecord(handle); window; window = FindWindowRecord(window->parent)) {
        if (!window->enabled || window->destroying) return false;
        if (window->IsTopLevel()) return !BelowModalDialog(*window);
    }
    return false;
}

WPARAM HeldButtons() { return Held(); }

void PostMouseInput(UINT message, POINT screen, WPARAM keys) {
    SetPointerPosition(screen);
    if (WPARAM flag = ButtonFlag(message)) {
        if (IsButtonDown(message)) Held() |= flag; else Held() &= ~flag;
    }
    HWND target = MouseTarget(screen);
    POINT client = screen;
    ScreenToClient(target, &client);
    WPARAM state = (keys & (MK_SHIFT | MK_CONTROL)) | Held();
    PostInputMessage(target, message, state, MAKELPARAM(client.x, client.y));
}

void PostKeyInput(UINT message, UINT virtualKey, LPARAM flags) {
    HWND target = GetFocus();
    if (!target) target = GetActiveWindow();
    PostInputMessage(target, message, virtualKey, flags);
}

}  // namespace platform::user
