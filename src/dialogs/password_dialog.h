// The prompt a protected saver shows before it ends: one hidden edit, OK and
// Cancel, and half a minute to answer.
#pragma once

#include "dialogs/dialog_enlargement.h"
#include "platform/afx/afxdlgs.h"

class PasswordDialog : public CDialog {
public:
    // The typed text goes to `answer` when the user presses OK. Over an
    // enlarged saver, `over` is how its canvas reaches the screen.
    PasswordDialog(CWnd* parent, CString* answer, const ScreenFit* over = nullptr);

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
    DialogEnlargement m_enlargement;
};

// Asks for `password` until it is typed exactly; FALSE when the user
// cancels or lets the prompt time out.
BOOL CheckPasswordPrompt(CWnd* parent, const CString& password, const ScreenFit* over = nullptr);
