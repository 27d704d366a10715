// The prompt a protected saver shows before it ends: one hidden edit, OK and
// Cancel, and half a minute to answer.
#pragma once

#include "platform/afx/afxdlgs.h"

class PasswordDialog : public CDialog {
public:
    // The typed text goes to `answer` when the user presses OK.
    PasswordDialog(CWnd* parent, CString* answer);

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
};

// Asks for `password` until it is typed exactly; FALSE when the user
// cancels or lets the prompt time out.
BOOL CheckPasswordPrompt(CWnd* parent, const CString& password);
