#include "dialogs/password_dialog.h"

#include "resources/resource_ids.h"

namespace {

constexpr UINT kTimeoutTimer = 1;
constexpr UINT kTimeoutMs = 30000;
// The same limit the settings dialog applies when the password is set.
constexpr int kPasswordBufferSize = 100;

}  // namespace

PasswordDialog::PasswordDialog(CWnd* parent, CString* answer, const ScreenFit* over)
    : CDialog(IDD_PASSWORD, parent), m_answer(answer), m_over(over) {}

const MessageMap* PasswordDialog::GetThisMessageMap() {
    static const MessageMap map{CDialog::GetThisMessageMap(), {
        msg::Timer(&PasswordDialog::OnTimer),
        msg::Destroy(&PasswordDialog::OnDestroy),
    }};
    return &map;
}

BOOL PasswordDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_over) m_enlargement.Apply(*this, *m_over);
    CenterOnScreen();
    // The saver hides the pointer; the prompt needs one.
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    GetDlgItem(IDC_PASSWORD)->SetFocus();
    // Typing does not restart the time allowed.
    SetTimer(kTimeoutTimer, kTimeoutMs, nullptr);
    return FALSE;
}

void PasswordDialog::CenterOnScreen() {
    CRect area;
    GetWindowRect(&area);
    int left = (GetSystemMetrics(SM_CXSCREEN) - area.Width()) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - area.Height()) / 2;
    MoveWindow(left, top, area.Width(), area.Height());
}

void PasswordDialog::OnOK() {
    char typed[kPasswordBufferSize];
    GetDlgItemText(m_hWnd, IDC_PASSWORD, typed, sizeof typed);
    *m_answer = typed;
    EndDialog(IDOK);
}

void PasswordDialog::OnTimer(UINT id) {
    CWnd::OnTimer(id);
    OnCancel();
}

void PasswordDialog::OnDestroy() {
    KillTimer(kTimeoutTimer);
    CWnd::OnDestroy();
}

BOOL CheckPasswordPrompt(CWnd* parent, const CString& password, const ScreenFit* over) {
    for (;;) {
        CString answer;
        PasswordDialog prompt(parent, &answer, over);
        if (prompt.DoModal() != IDOK) return FALSE;
        if (lstrcmp(answer, password) == 0) return TRUE;
    }
}
