// What every control shares: the messages that only concern its widget, the
// notifications to its parent, its colours, and the user's actions that
// come back from the widget.
#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

// The widgets of every control, for the simulation's hands.
struct ListedWidgets {
    // The pointers are borrowed: the control's state owns the widget, so an entry has to leave
    // this map before that state is erased. ControlProcedure keeps to that order on WM_NCDESTROY.
    std::unordered_map<HWND, ControlWidget*> byControl;
};

std::unordered_map<HWND, ControlWidget*>& Listed() { return kernel::SessionPart<ListedWidgets>().byControl; }

}  // namespace

// Climbs the parent links to the top-level window. A broken chain gives a null top level, which
// makes SyncControlWidget return without touching the widget.
ControlSpec SpecOf(HWND control, const kernel::IconImage* icon) {
    Window* window = FindWindowRecord(control);
    Window* top = window;
    while (top && !top->IsTopLevel()) top = FindWindowRecord(top->parent);
    return ControlSpec{control, top ? top->handle : nullptr, window ? window->style : 0, icon};
}

void ListControlWidget(HWND control, ControlWidget* widget) {
    if (widget) Listed()[control] = widget;
    else Listed().erase(control);
}

ControlWidget* ListedControlWidget(HWND control) {
    auto found = Listed().find(control);
    return found == Listed().end() ? nullptr : found->second;
}

void SyncControlWidget(HWND control, ControlWidget& widget) {
    Window* window = FindWindowRecord(control);
    Window* top = FindWindowRecord(SpecOf(control, nullptr).topLevel);
    if (!window || !top) return;
    // The widget is placed relative to the top-level window's client area, not to its direct
    // parent. A control at screen (130, 90) under a client origin of (100, 50) gets left 30 and
    // top 40.
    POINT origin = ClientOrigin(*window), topOrigin = ClientOrigin(*top);
    RECT rect{origin.x - topOrigin.x, origin.y - topOrigin.y, 0, 0};
    rect.right = rect.left + window->Width();
    rect.bottom = rect.top + window->Height();
    widget.Sync(ControlView{rect, window->visible, window->enabled, window->unicodeText});
}

bool HandleCommonControlMessage(ControlWidget* widget, ControlState& state, HWND window,
                                UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    // DefWindowProc has to run first: it stores the text in the window record, and the sync reads
    // it from there.
    case WM_SETTEXT:
        *result = DefWindowProc(window, message, wParam, lParam);
        SyncControlWidget(window, *widget);
        return true;
    // The sync passes on the whole record, so one call serves all four messages.
    case WM_ENABLE:
    case WM_SHOWWINDOW:
    case WM_MOVE:
    case WM_SIZE:
        SyncControlWidget(window, *widget);
        return true;
    case WM_SETFOCUS:
        widget->Focus();
        return true;
    case WM_SETFONT: {
        // The handle is kept for WM_GETFONT even when GetObject cannot describe it; the widget
        // then keeps the font it had.
        state.font = reinterpret_cast<HFONT>(wParam);
        LOGFONT font;
        if (GetObject(state.font, sizeof font, &font)) widget->SetFont(font);
        return true;
    }
    case WM_GETFONT:
        *result = reinterpret_cast<LRESULT>(state.font);
        return true;
    default: return false;
    }
}

// Posted, not sent, so the parent acts on it from its queue after the caller has finished. The
// handle is cut to its low 16 bits: control 0x10042 with code 9 gives lParam 0x00090042.
void PostNotification(HWND control, UINT code) {
    auto handleWord = static_cast<WORD>(reinterpret_cast<uintptr_t>(control));
    PostMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                MAKELPARAM(handleWord, code));
}

void ApplyControlColours(HWND control, ControlWidget& widget, UINT type) {
    // This memory DC only carries colours. It starts with the system's, the parent may change them
    // while it handles the message, and they are read back afterwards.
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    auto handleWord = static_cast<WORD>(reinterpret_cast<uintptr_t>(control));
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(GetParent(control), WM_CTLCOLOR,
                                                      reinterpret_cast<WPARAM>(dc),
                                                      MAKELPARAM(handleWord, type)));
    ControlColours colours{GetBkColor(dc), GetBkColor(dc), GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT)};
    LOGBRUSH fill;
    // A solid brush replaces the background colour as the fill; with no brush or a patterned one,
    // the DC's background colour stays.
    if (brush && GetObject(brush, sizeof fill, &fill) && fill.lbStyle == BS_SOLID) colours.brush = fill.lbColor;
    DeleteDC(dc);
    widget.SetColours(colours);
}

// kUnicodeText tells DefWindowProc that lParam points to UTF-16, from which it also derives the
// ANSI text.
void TextEditedByUser(HWND control, const std::u16string& text) {
    SendMessage(control, WM_SETTEXT, kUnicodeText, reinterpret_cast<LPARAM>(text.c_str()));
}

void FocusMovedByUser(HWND control) {
    // WM_SETFOCUS calls the widget's Focus, so a report about the control that already has the
    // focus must not set it again.
    if (GetFocus() != control) SetFocus(control);
}

void DialogKeyPressedByUser(HWND control, UINT virtualKey) {
    // The key enters as input for the control, so a message loop can hand it to IsDialogMessage
    // for Tab, Return and Escape. The 1 in lParam is the repeat count.
    PostInputMessage(control, WM_KEYDOWN, virtualKey, 1);
}

}  // namespace platform::user
