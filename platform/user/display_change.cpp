// The monitors changed under a running program: as on Windows, a maximized
// window keeps filling the screen, and every top-level window hears of it.
#include "platform/display.h"
#include "platform/user/backend.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

#include <vector>

namespace platform::user {

void DisplayChanged() {
    const int width = display::ScreenWidth(), height = display::ScreenHeight();
    // By handle: a window may go while another one hears of its new size.
    std::vector<HWND> handles;
    for (const Window* window : TopLevelWindows()) handles.push_back(window->handle);
    for (HWND handle : handles) {
        const Window* window = FindWindowRecord(handle);
        if (!window) continue;
        if (window->style & WS_MAXIMIZE)
            SetWindowPos(handle, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        PostMessage(handle, WM_DISPLAYCHANGE, WPARAM(display::ColourBits()), MAKELPARAM(width, height));
    }
}

}  // namespace platform::user
