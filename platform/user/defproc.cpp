// The default handling of messages, as documented for DefWindowProc.
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/session_state.h"
#include "platform/user/window_table.h"

using namespace platform::user;

namespace {

// Gives the answers for messages that a window's own procedure leaves alone. DefWindowProc finds
// the window record and answers from it and its class, or turns the message into a further one:
// Alt+F4 posts WM_SYSCOMMAND, which sends WM_CLOSE, which destroys the window. Those further
// messages pass through the window's procedure again, so a program can stop the chain at either
// one. The text is held in both ANSI and UTF-16, and WM_SETTEXT sets the two together.
LRESULT EraseBackground(Window& window, HDC dc) {
    HBRUSH brush = window.windowClass ? window.windowClass->info.hbrBackground : nullptr;
    if (!brush) return 0;
    RECT client{0, 0, window.Width(), window.Height()};
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT SetClassCursor(Window& window, WPARAM cursorWindow, LPARAM lParam) {
    // A parent gets the first say over its children's pointer.
    if (!window.IsTopLevel() && window.parent &&
        SendMessage(window.parent, WM_SETCURSOR, cursorWindow, lParam))
        return TRUE;
    HCURSOR cursor = window.windowClass ? window.windowClass->info.hCursor : nullptr;
    // Outside the client area, or without a class cursor, the pointer stays as it is and FALSE
    // lets the caller go on.
    if (LOWORD(lParam) != HTCLIENT || !cursor) return FALSE;
    SetCursor(cursor);
    return TRUE;
}

// The system's colours for a control: window text on the window colour.
struct ControlBrush {
    // Shared by the controls of a session, so a receiver of this brush must not delete it. Its
    // colour is fixed when it is first asked for.
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
};

LRESULT DefaultControlColours(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(platform::kernel::SessionPart<ControlBrush>().window);
}

LRESULT CopyText(const Window& window, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    // One byte is kept for the terminator: with size 5, "Window" is copied as "Wind" and the
    // result is 4.
    size_t count = std::min(window.text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, window.text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(handle);
    if (!window) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    // Painting nothing still matters: BeginPaint marks the window's area as valid, without which
    // WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(*window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: return SetClassCursor(*window, wParam, lParam);
    case WM_CTLCOLOR: return DefaultControlColours(reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4) PostMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are for the system's own use, so they are masked
        // off before the comparison: 0xF063 counts as 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(handle, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT:
        // wParam tells which encoding lParam points to. The other form is converted from it at
        // once, and a null pointer empties both.
        if (wParam == kUnicodeText) {
            window->unicodeText = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
            window->text = platform::kernel::AnsiFromUtf16(window->unicodeText);
        } else {
            window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            window->unicodeText = platform::kernel::Utf16FromAnsi(window->text);
        }
        return TRUE;
    case WM_GETTEXT: return CopyText(*window, wParam, lParam);
    // Counts ANSI bytes without the terminator, so a buffer for WM_GETTEXT needs one more.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_ACTIVATE:
        // Takes the focus only when no window has it, so a focus already set is not stolen.
        if (LOWORD(wParam) && window->IsTopLevel() && GetFocus() == nullptr) SetFocus(handle);
        return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_MOUSEACTIVATE: return 1;
    default: return 0;
    }
}
