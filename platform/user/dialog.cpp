// Dialog boxes from templates: creation in the documented order (the dialog
// window, its controls with the dialog font, WM_INITDIALOG, then showing),
// the default dialog procedure, the dialog manager's keys, the modal run and
// the dialog-item helpers.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/kernel/resource_data.h"
#include "platform/kernel/session_state.h"
#include "platform/rcdefs.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_template.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window_table.h"
#include "platform/kernel/ansi.h"

namespace platform::user {
namespace {

// Builds dialogs from resource templates and runs them. CreateFromTemplate prepares a record with
// the font and base units and hands it through CreateWindowEx to DefDlgProc, which stores it in a
// per-session table and looks it up for later messages, offering them to the dialog procedure
// before the defaults. Since that procedure may destroy the dialog at any call, handles and
// records are checked again afterwards. A modal run adds a loop around this: EndDialog only marks
// the record, and DialogBoxParam then reads the result and destroys the window.
struct DialogRecord {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    // True only for a font made from the template. The stock system font is shared and must not be
    // deleted with the dialog.
    bool ownsFont = false;
    // Pixels per dialog unit, scaled: cx covers 4 horizontal units and cy covers 8 vertical ones.
    SIZE baseUnits{};
    // The control that had the focus when the dialog was last deactivated. It may be gone by now,
    // so it is tested with IsChild before use.
    HWND savedFocus = nullptr;
    bool ended = false;
    int result = 0;
};

std::unordered_map<HWND, DialogRecord>& Dialogs() { return kernel::SessionPart<std::unordered_map<HWND, DialogRecord>>(); }

// The pointer stays good while other dialogs are added, but not once this dialog's entry is
// erased, so look it up again after calling into the program.
DialogRecord* FindDialog(HWND dialog) {
    auto found = Dialogs().find(dialog);
    return found == Dialogs().end() ? nullptr : &found->second;
}

WORD HandleWord(HWND window) { return static_cast<WORD>(reinterpret_cast<uintptr_t>(window)); }

// A dialog with a font of its own takes its base units from that font: the
// average width of the 52 letters A–Z and a–z, rounded, and the font's
// height. Without one, the system font's average character width and height.
SIZE BaseUnitsOf(HDC dc, bool ownFont) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    LONG width = metrics.tmAveCharWidth;
    if (ownFont) {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE letters{};
        GetTextExtentPoint(dc, kLetters, static_cast<int>(sizeof kLetters - 1), &letters);
        // Halving after adding one rounds to the nearest pixel. A total of 340 gives 340 / 26 =
        // 13, then (13 + 1) / 2 = 7, where the exact average is 6.5; 317 gives 12, then 6.
        width = (letters.cx / 26 + 1) / 2;
    }
    // At least one pixel each way, so a failed measurement cannot shrink every control to nothing.
    return {std::max<LONG>(width, 1), std::max<LONG>(metrics.tmHeight, 1)};
}

// The template's font at the screen's resolution; the system font without one.
DialogRecord MakeFontRecord(const DialogTemplate& layout, DLGPROC proc) {
    DialogRecord record;
    record.proc = proc;
    HDC dc = CreateCompatibleDC(nullptr);
    if (layout.style & DS_SETFONT) {
        LOGFONT font{};
        // A negative height asks for the character height without internal leading. 8 points at 96
        // dots per inch give 8 * 96 / 72, rounded to 11, so -11.
        font.lfHeight = -MulDiv(layout.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = ANSI_CHARSET;
        // The structure starts zeroed and the last byte is left alone, so a face name that is too
        // long is cut but still terminated.
        std::strncpy(font.lfFaceName, layout.faceName.c_str(), LF_FACESIZE - 1);
        record.font = CreateFontIndirect(&font);
        record.ownsFont = record.font != nullptr;
    }
    // Covers both a template without a font and a font that could not be made. ownsFont stays
    // false, so BaseUnitsOf uses the average width from the metrics.
    if (!record.font) record.font = GetStockObject(SYSTEM_FONT);
    HGDIOBJ previous = SelectObject(dc, record.font);
    record.baseUnits = BaseUnitsOf(dc, record.ownsFont);
    // The font must be out of the DC before the DC goes, because it lives on in the record.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return record;
}

// Converts each edge on its own, with rounding. With base units 6 by 13, the point (7, 14) becomes
// (11, 23).
RECT ToPixels(const RECT& units, SIZE base) {
    return {MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8),
            MulDiv(units.right, base.cx, 4), MulDiv(units.bottom, base.cy, 8)};
}

// A template's position and size are converted each on its own, as the
// dialog manager converts x, y, cx and cy.
RECT PlacementInPixels(const RECT& units, SIZE base) {
    // The size is rounded apart from the position. With a base width of 6, units 1 to 2 give left
    // 2 and width 2, so right is 4, where ToPixels would give 3.
    int left = MulDiv(units.left, base.cx, 4), top = MulDiv(units.top, base.cy, 8);
    return {left, top, left + MulDiv(units.right - units.left, base.cx, 4),
            top + MulDiv(units.bottom - units.top, base.cy, 8)};
}

// An ordinal title names a resource ("#128"), as the control expects it.
std::string TitleText(const NameOrOrdinal& title) {
    return title.ordinal ? "#" + std::to_string(*title.ordinal) : title.text;
}

bool IsTopmost(HWND window) {
    Window* record = FindWindowRecord(window);
    return record && (record->exStyle & WS_EX_TOPMOST);
}

bool CanTakeFocus(const Window& control) {
    return control.visible && control.enabled && (control.style & WS_TABSTOP);
}

HWND FirstTabStop(HWND dialog) {
    for (Window* control : ChildrenOf(dialog))
        if (CanTakeFocus(*control)) return control->handle;
    return nullptr;
}

// Starts behind `from` and wraps, reaching `from` itself last: from index 2 of three controls the
// order is 0, 1, 2. When `from` is not a direct child, the search starts at the first control.
HWND NextTabStop(HWND dialog, HWND from) {
    auto controls = ChildrenOf(dialog);
    auto start = std::find_if(controls.begin(), controls.end(), [&](Window* w) { return w->handle == from; });
    size_t first = start == controls.end() ? 0 : static_cast<size_t>(start - controls.begin()) + 1;
    for (size_t step = 0; step < controls.size(); ++step) {
        Window* control = controls[(first + step) % controls.size()];
        if (CanTakeFocus(*control)) return control->handle;
    }
    return nullptr;
}

bool IsClass(HWND window, LPCSTR name) {
    Window* record = FindWindowRecord(window);
    return record && record->windowClass && kernel::CompareAnsiNoCase(record->windowClass->name, name) == 0;
}

bool IsPushButton(HWND window) {
    // The low four bits of the style hold the button's kind; the other bits are separate flags.
    DWORD kind = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & 0x0F;
    return IsClass(window, "BUTTON") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// The high word marks a real answer. Without a default push button the result is 0, and
// PressDefaultButton falls back to IDOK.
LRESULT DefaultButtonId(HWND dialog) {
    for (Window* control : ChildrenOf(dialog))
        if (IsClass(control->handle, "BUTTON") && (control->style & 0x0F) == BS_DEFPUSHBUTTON)
            return MAKELONG(control->id, DC_HASDEFID);
    return 0;
}

// As the user's click would: nothing for a disabled button.
void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // Only a button that exists and is disabled stops the command. With no such button it is still
    // sent, with a zero handle word, so Escape means IDCANCEL in a dialog without a Cancel button.
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(HandleWord(button), BN_CLICKED));
}

void PressDefaultButton(HWND dialog) {
    HWND focus = GetFocus();
    // A focused push button wins over the default one, so Return presses what the user has
    // selected.
    if (focus && IsChild(dialog, focus) && IsPushButton(focus)) {
        PressButton(dialog, GetDlgCtrlID(focus));
        return;
    }
    // Asked by message, so the dialog procedure can name a default of its own before
    // DefaultButtonId looks at the styles.
    LRESULT defaultId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    PressButton(dialog, HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK);
}

bool HandleDialogKey(HWND dialog, WPARAM key) {
    switch (key) {
    case VK_TAB:
        // The key counts as handled even when no control can take the focus, so Tab does not reach
        // the control as a key press.
        if (HWND next = NextTabStop(dialog, GetFocus())) SetFocus(next);
        return true;
    case VK_RETURN: PressDefaultButton(dialog); return true;
    case VK_ESCAPE: PressButton(dialog, IDCANCEL); return true;
    default: return false;
    }
}

void AskControlsForColours(HWND dialog) {
    // ControlProcedure answers this message by asking the parent for colours again, so the dialog
    // procedure gets to choose them through WM_CTLCOLOR.
    for (Window* control : ChildrenOf(dialog)) SendMessage(control->handle, WM_SYSCOLORCHANGE, 0, 0);
}

// Saves the focused child on deactivation and restores it on activation. The order of choice is
// the saved control, the first tab stop, then the dialog itself; a focus already inside the dialog
// is left alone.
void FocusOnActivation(HWND dialog, DialogRecord& record, bool active) {
    HWND focus = GetFocus();
    if (!active) {
        if (focus && IsChild(dialog, focus)) record.savedFocus = focus;
        return;
    }
    if (focus && IsChild(dialog, focus)) return;
    HWND restore = record.savedFocus && IsChild(dialog, record.savedFocus) ? record.savedFocus : FirstTabStop(dialog);
    SetFocus(restore ? restore : dialog);
}

LRESULT EraseWithDialogBrush(HWND dialog, HDC dc) {
    // Sent to the dialog itself, so its procedure can supply the brush; otherwise the request ends
    // in DefWindowProc's colours.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                      MAKELPARAM(HandleWord(dialog), CTLCOLOR_DLG)));
    RECT client;
    GetClientRect(dialog, &client);
    if (brush) FillRect(dc, &client, brush);
    return 1;
}

// Reached only when the dialog procedure answered 0 or there is none.
LRESULT DefaultDialogHandling(HWND dialog, DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return EraseWithDialogBrush(dialog, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: {
        // Closing is Cancel, as the Escape key is.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button blocks closing, a missing one does not. The dialog is not
        // destroyed here; whoever handles IDCANCEL has to end it.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(HandleWord(cancel), BN_CLICKED));
        return 0;
    }
    case WM_ACTIVATE:
        FocusOnActivation(dialog, record, LOWORD(wParam) != 0);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam) AskControlsForColours(dialog);
        return 0;
    case DM_GETDEFID: return DefaultButtonId(dialog);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(record.font);
    case WM_INITDIALOG: return TRUE;
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Made before the dialog window exists, handed to it with WM_NCCREATE.
struct DialogCreation {
    DialogRecord record;
};

RECT PlaceDialog(const DialogTemplate& layout, SIZE base, HWND owner) {
    RECT area = PlacementInPixels(layout.units, base);
    // Template positions count from the owner's top-left window corner: an owner at (200, 100)
    // moves a dialog at (10, 20) to (210, 120). DS_ABSALIGN makes them screen positions.
    if (owner && !(layout.style & DS_ABSALIGN)) {
        RECT ownerArea;
        GetWindowRect(owner, &ownerArea);
        OffsetRect(&area, ownerArea.left, ownerArea.top);
    }
    return area;
}

// Stops at the first control that cannot be made and leaves the clean-up to the caller, whose
// DestroyWindow also takes the controls made so far.
bool CreateControls(HWND dialog, const DialogTemplate& layout, HINSTANCE instance, const DialogRecord& record) {
    for (const DialogItemTemplate& item : layout.items) {
        RECT area = PlacementInPixels(item.units, record.baseUnits);
        std::string title = TitleText(item.title);
        HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), title.c_str(), item.style | WS_CHILD,
                                      area.left, area.top, area.right - area.left, area.bottom - area.top, dialog,
                                      reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
        if (!control) return false;
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
    }
    return true;
}

// Creates the dialog and its controls and sends WM_INITDIALOG; a visible
// template is shown only when `showVisible` (the modal run shows it itself).
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam,
                        bool showVisible) {
    auto bytes = kernel::FindDialogTemplate(instance, templateName);
    if (!bytes) return nullptr;
    auto layout = ParseDialogTemplate(*bytes);
    if (!layout) return nullptr;

    // Only needs to live through CreateWindowEx, since DefDlgProc copies the record into the
    // table. Later changes to this copy do not reach the dialog.
    DialogCreation creation{MakeFontRecord(*layout, proc)};
    DWORD exStyle = layout->exStyle;
    if (layout->style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    // A window owned by a topmost window stays above it.
    if (IsTopmost(owner)) exStyle |= WS_EX_TOPMOST;
    RECT area = PlaceDialog(*layout, creation.record.baseUnits, owner);
    // A class named by the template must pass its messages on to DefDlgProc, WM_NCCREATE included,
    // or the dialog gets no record.
    const char* windowClass = layout->windowClass.text.empty() ? kDialogClass : layout->windowClass.text.c_str();
    // WS_VISIBLE is held back so that the user does not see the dialog before its controls exist
    // and WM_INITDIALOG has set them up.
    HWND dialog = CreateWindowEx(exStyle, windowClass, layout->caption.c_str(), layout->style & ~WS_VISIBLE,
                                 area.left, area.top, area.right - area.left, area.bottom - area.top, owner, nullptr,
                                 instance, &creation);
    if (!dialog) {
        if (creation.record.ownsFont) DeleteObject(creation.record.font);
        return nullptr;
    }
    if (!CreateControls(dialog, *layout, instance, creation.record)) {
        // The font needs no separate deletion here: the dialog has its record, and WM_NCDESTROY
        // frees the font.
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = FirstTabStop(dialog);
    // A nonzero answer asks for the focus on the first tab stop; FALSE means the procedure has
    // placed it itself. The handle is tested because the procedure may have destroyed the dialog.
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) && first && IsWindow(dialog))
        SetFocus(first);
    if (!IsWindow(dialog)) return nullptr;
    AskControlsForColours(dialog);
    if (showVisible && (layout->style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Non-null creation parameters are taken to be a DialogCreation, so a window that uses
        // this procedure must be created with one or with null.
        auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (auto* creation = static_cast<DialogCreation*>(create ? create->lpCreateParams : nullptr))
            Dialogs()[dialog] = creation->record;
    }
    // Messages before WM_NCCREATE or after WM_NCDESTROY find no record and get the plain window
    // defaults.
    DialogRecord* record = FindDialog(dialog);
    if (!record) return DefWindowProc(dialog, message, wParam, lParam);
    // Handled before the dialog procedure is called, which therefore does not see this message.
    // After the erase, `record` must not be used.
    if (message == WM_NCDESTROY) {
        if (record->ownsFont) DeleteObject(record->font);
        Dialogs().erase(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    if (record->proc) {
        LRESULT answer = record->proc(dialog, message, wParam, lParam);
        // WM_INITDIALOG's answer is the dialog procedure's, FALSE included.
        if (answer || message == WM_INITDIALOG) return answer;
    }
    // The dialog procedure may have destroyed the dialog.
    record = FindDialog(dialog);
    if (!record) return 0;
    return DefaultDialogHandling(dialog, *record, message, wParam, lParam);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    return CreateFromTemplate(instance, templateName, owner, proc, initParam, true);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    HWND dialog = CreateFromTemplate(instance, templateName, owner, proc, initParam, false);
    if (!dialog) return -1;
    // Remembers whether this call disables the owner, so an owner that was already disabled stays
    // so afterwards.
    bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    // Captures the handle, not the record, because the dialog may be destroyed during the run; a
    // missing record also ends it.
    auto ended = [dialog] {
        DialogRecord* record = FindDialog(dialog);
        return !record || record->ended;
    };
    // EndDialog may have been called during WM_INITDIALOG; the dialog is then never shown and the
    // loop is not entered.
    if (!ended()) {
        FindWindowRecord(dialog)->modal = true;
        ShowWindow(dialog, SW_SHOWNORMAL);
        NotifyDialogOpened(dialog);
        RunModalLoop(dialog, ended);
    }
    DialogRecord* record = FindDialog(dialog);
    // Read before DestroyWindow, which erases the record. A dialog destroyed without EndDialog
    // gives 0.
    int result = record ? record->result : 0;
    // The owner is enabled before the dialog goes, so that it can take the activation; a disabled
    // window could not.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

// Leaves the window in place, so it may be called from inside the dialog procedure. For a modeless
// dialog it only marks the record, and the program still has to destroy the window.
BOOL EndDialog(HWND dialog, int result) {
    DialogRecord* record = FindDialog(dialog);
    if (!record) return FALSE;
    record->ended = true;
    record->result = result;
    // The loop may be waiting for a message, and waking it lets it test the end condition.
    WakeModalLoop();
    return TRUE;
}

// TRUE means the message is fully dealt with, so the caller must not dispatch it again. FALSE
// leaves messages for other windows to the caller.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !FindDialog(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (msg->message == WM_KEYDOWN && HandleDialogKey(dialog, msg->wParam)) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogRecord* record = FindDialog(dialog);
    if (!record || !rect) return FALSE;
    *rect = ToPixels(*rect, record->baseUnits);
    return TRUE;
}

// Climbs from the window through its parents and stops at a top-level window, so ownership does
// not count as parenthood. A window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
    for (Window* record = FindWindowRecord(window); record && !record->IsTopLevel();
         record = FindWindowRecord(record->parent))
        if (record->parent == parent) return TRUE;
    return FALSE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

int GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    return GetWindowTextW(GetDlgItem(dialog, id), buffer, size);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    // ButtonProc changes the state only for check boxes, so TRUE means that the button exists, not
    // that its mark changed.
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
