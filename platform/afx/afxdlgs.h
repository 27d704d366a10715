// The class library's dialogs: CDialog over a dialog template, data exchange
// that binds controls to objects, the control classes, and CFileDialog.
//
//     class PasswordDialog : public CDialog {
//         void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1026, m_edit); }
//         ...
//     };
//
// A dialog's message map takes CDialog's as its base, so that OK and Cancel
// reach OnOK and OnCancel.
#pragma once

#include <string>

#include "platform/afx/afxwin.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Binds the dialog's control `id` to `control`, once: the object then
// receives the control's messages first.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);

    // Runs the dialog modally over its parent (the application's main window
    // when it has none); returns EndDialog's result, -1 when it failed.
    virtual int DoModal();
    // Creates the dialog modeless.
    BOOL Create(CWnd* parent = nullptr);
    void EndDialog(int result);
    // Runs DoDataExchange: from the controls when saving, else to them.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    static const MessageMap* GetThisMessageMap();

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    LPCSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

private:
    friend LRESULT AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    HWND OwnerWindow() const;
};

// The dialog procedure of every CDialog: it binds the object at WM_INITDIALOG
// and leaves everything else to the message maps and DefDlgProc.
LRESULT AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
};

class CEdit : public CWnd {};

class CStatic : public CWnd {};

class CFileDialog : public CObject {
public:
    // `filter` is "description|pattern|...||".
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL; 0 when the dialog could not be shown at all.
    virtual int DoModal();
    CString GetPathName() const { return CString(m_fileName); }

    OPENFILENAME m_ofn{};

private:
    BOOL m_openFileDialog;
    std::string m_filter;  // the '|' turned into NULs
    CString m_defaultExtension;
    CWnd* m_pParentWnd;
    char m_fileName[4096] = {};  // a Linux path can be this long
};
