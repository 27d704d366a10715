/*
 * Implements a dialog that logs its commands, copies its controls into members on OK and can end
 * itself by timer, together with the fixture that runs it. RunModal installs the test's action as
 * the dialog hook, blocks in DoModal until that action or the timer ends the dialog, then removes
 * the hook. The tests read the members afterwards, when the controls are gone.
 */
#include "dialog_fixture.h"

#include "platform/user/window_table.h"

const MessageMap* ControlsDialog::GetThisMessageMap() {
    static const MessageMap map{CDialog::GetThisMessageMap(), {
        msg::Clicked(IDC_APPLY, &ControlsDialog::OnApply),
        msg::CtlColor(&ControlsDialog::OnCtlColor),
        msg::Timer(&ControlsDialog::OnTimer),
        msg::Destroy(&ControlsDialog::OnDestroy),
    }};
    return &map;
}

void ControlsDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_REMEMBER, m_rememberBox);
    DDX_Control(dx, IDC_NAME, m_nameEdit);
    DDX_Control(dx, IDC_SORTED, m_sorted);
}

BOOL ControlsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Decided once, so m_ticksToEnd must be set before the dialog opens; 3 ends it after 3000 ms.
    if (m_ticksToEnd) SetTimer(1, 1000, nullptr);
    return TRUE;
}

void ControlsDialog::OnOK() {
    char text[100];
    // The controls are read before CDialog::OnOK, which ends the dialog.
    GetDlgItemText(m_hWnd, IDC_NAME, text, sizeof text);
    m_name = text;
    GetDlgItemText(m_hWnd, IDC_SECRET, text, sizeof text);
    m_secret = text;
    m_remember = m_rememberBox.GetCheck();
    CDialog::OnOK();
}

BOOL ControlsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Here wParam is the bare id, and lParam packs the notification code above a 16-bit window
    // handle.
    m_notifications.push_back({static_cast<UINT>(wParam), HIWORD(lParam),
                               reinterpret_cast<HWND>(static_cast<uintptr_t>(LOWORD(lParam)))});
    return CDialog::OnCommand(wParam, lParam);
}

// The light-grey look of the program's dialogs.
HBRUSH ControlsDialog::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    if (type == CTLCOLOR_BTN || type == CTLCOLOR_STATIC) {
        dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
        return GetStockObject(LTGRAY_BRUSH);
    }
    if (type == CTLCOLOR_DLG) return GetStockObject(LTGRAY_BRUSH);
    return CDialog::OnCtlColor(dc, control, type);
}

void ControlsDialog::OnTimer(UINT) {
    if (++m_ticks == m_ticksToEnd) EndDialog(IDRETRY);
}

void ControlsDialog::OnDestroy() {
    KillTimer(1);
    CWnd::OnDestroy();
}

void DialogTest::SetUp() { platform::sim::UseVirtualTime(1999, 2, 1, 12, 0, 0); }

void DialogTest::TearDown() {
    // The hooks go first so that no test action runs during the last delivery; the quit flag goes
    // last, so it cannot end a loop in the next test.
    platform::user::SetDialogHook(nullptr);
    platform::sim::SetIdleHook(nullptr);
    platform::sim::DeliverPending();
    platform::sim::ClearQuit();
}

int DialogTest::RunModal(ControlsDialog& dialog, std::function<void(HWND)> act) {
    platform::user::SetDialogHook(std::move(act));
    int result = dialog.DoModal();
    platform::user::SetDialogHook(nullptr);
    return result;
}
