/*
 * Asks for the password in a loop: CheckPasswordPrompt opens a new PasswordDialog for each try,
 * compares the text it hands back and records a wrong one in AnswerPace. The next dialog's OnOK
 * asks that same object how long to hold its answer. One timer ends an unanswered prompt, the
 * other releases a held OK.
 */
#include "dialogs/password_dialog.h"

#include <algorithm>

#include "dialogs/unicode_text.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT kTimeoutTimer = 1;
constexpr UINT kTimeoutMs = 30000;
constexpr UINT kHeldAnswerTimer = 2;
constexpr DWORD kFirstWaitMs = 1000;
constexpr int kDoublings = 3;
// The same limit the settings dialog applies when the password is set.
constexpr int kLongestPassword = 99;

}  // namespace

AnswerPace& AnswerPace::OfThisRun() {
    static AnswerPace pace;
    return pace;
}

void AnswerPace::Wrong(DWORD now) {
    // Stops at 4, so the shift in WaitFrom is at most 3 and the wait at most 8000 ms.
    m_wrong = std::min(m_wrong + 1, kDoublings + 1);
    m_lastWrong = now;
}

DWORD AnswerPace::WaitFrom(DWORD now) const {
    if (m_wrong == 0) return 0;
    const DWORD wait = kFirstWaitMs << (m_wrong - 1);
    // Unsigned subtraction stays right when the tick count wraps to zero. 1500 ms after a third
    // wrong answer, 2500 of its 4000 ms remain.
    const DWORD passed = now - m_lastWrong;
    return passed >= wait ? 0 : wait - passed;
}

PasswordDialog::PasswordDialog(CWnd* parent, CString* answer, const ScreenFit* over, const AnswerPace& pace)
    : CDialog(IDD_PASSWORD, parent), m_answer(answer), m_over(over), m_pace(pace) {}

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
    // FALSE keeps the focus set above; TRUE would let Windows choose it.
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
    if (DWORD wait = m_pace.WaitFrom(GetTickCount())) {
        // Pressing OK again only resets this timer; the text is read once the wait is over, so
        // later edits count.
        SetTimer(kHeldAnswerTimer, wait, nullptr);
        return;
    }
    *m_answer = ItemTextUtf8(m_hWnd, IDC_PASSWORD, kLongestPassword);
    EndDialog(IDOK);
}

void PasswordDialog::OnTimer(UINT id) {
    if (id == kHeldAnswerTimer) {
        // A window timer repeats, so it is stopped before OnOK, which may start it again.
        KillTimer(kHeldAnswerTimer);
        OnOK();
        return;
    }
    CWnd::OnTimer(id);
    // Running out of time ends the prompt like Cancel, so CheckPasswordPrompt returns FALSE.
    OnCancel();
}

void PasswordDialog::OnDestroy() {
    KillTimer(kTimeoutTimer);
    KillTimer(kHeldAnswerTimer);
    CWnd::OnDestroy();
}

BOOL CheckPasswordPrompt(CWnd* parent, const CString& password, const ScreenFit* over, AnswerPace& pace) {
    for (;;) {
        CString answer;
        PasswordDialog prompt(parent, &answer, over, pace);
        if (prompt.DoModal() != IDOK) return FALSE;
        if (answer == password) {
            pace.Right();
            return TRUE;
        }
        pace.Wrong(GetTickCount());
    }
}
