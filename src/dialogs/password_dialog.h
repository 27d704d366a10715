// The prompt a protected saver shows before it ends: one hidden edit, OK and
// Cancel, and half a minute to answer.
#pragma once

#include "dialogs/dialog_enlargement.h"
#include "platform/afx/afxdlgs.h"

// Wrong answers slow the next ones: after each, an answer is checked only
// once a wait has passed, 1 s after the first wrong one, doubling to 8 s
// from the fourth on. The count lasts for the saver's run, whether the
// prompt is cancelled in between or not; the right password clears it.
class AnswerPace {
public:
    static AnswerPace& OfThisRun();

    void Wrong(DWORD now);
    void Right() { m_wrong = 0; }
    // Milliseconds from `now` until an answer may be checked.
    DWORD WaitFrom(DWORD now) const;

private:
    int m_wrong = 0;
    DWORD m_lastWrong = 0;
};

class PasswordDialog : public CDialog {
public:
    // The typed text goes to `answer` when the user presses OK; an OK pressed
    // before `pace` allows is held until it does, so that the right
    // password is never refused for being early. Over an enlarged saver,
    // `over` is how its canvas reaches the screen.
    PasswordDialog(CWnd* parent, CString* answer, const ScreenFit* over = nullptr,
                   const AnswerPace& pace = AnswerPace::OfThisRun());

    static const MessageMap* GetThisMessageMap();

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void CenterOnScreen();
    void OnTimer(UINT id);
    void OnDestroy();

    CString* m_answer;
    const ScreenFit* m_over;
    const AnswerPace& m_pace;
    DialogEnlargement m_enlargement;
};

// Asks for `password` until it is typed exactly; FALSE when the user
// cancels or lets the prompt time out.
BOOL CheckPasswordPrompt(CWnd* parent, const CString& password, const ScreenFit* over = nullptr,
                         AnswerPace& pace = AnswerPace::OfThisRun());
