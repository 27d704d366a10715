/*
 * Runs template dialogs and the file choosers on top of the Win32 dialog calls. A dialog passes
 * its own address as the creation parameter; AfxDlgProc gets it back at WM_INITDIALOG, attaches
 * the object to the window and calls OnInitDialog, whose data exchange binds the controls. OK runs
 * the exchange the other way before closing, and Cancel closes without it.
 */
#include "platform/afx/afxdlgs.h"

#include <cstring>

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The exchange runs at the start and again on OK; a control that already has a window is
    // skipped, so it is not subclassed twice.
    if (control.m_hWnd || !dx || !dx->m_pDlgWnd) return;
    if (HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id)) control.SubclassWindow(item);
}

// ---- CDialog ------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent) {}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

const MessageMap* CDialog::GetThisMessageMap() {
    static const MessageMap map{CWnd::GetThisMessageMap(), {
        msg::Clicked(IDOK, &CDialog::OnOK),
        msg::Clicked(IDCANCEL, &CDialog::OnCancel),
    }};
    return &map;
}

// An explicit parent wins. Otherwise the main window serves, unless it is this very dialog or its
// window no longer exists; then the dialog has no owner.
HWND CDialog::OwnerWindow() const {
    if (m_pParentWnd) return m_pParentWnd->m_hWnd;
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    return main && main != this && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
}

int CDialog::DoModal() {
    return ::DialogBoxParam(GetProgramInstance(), m_lpszTemplateName, OwnerWindow(), AfxDlgProc,
                            reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(CWnd* parent) {
    if (parent) m_pParentWnd = parent;
    return ::CreateDialogParam(GetProgramInstance(), m_lpszTemplateName, OwnerWindow(), AfxDlgProc,
                               reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    // The result is TRUE whatever DoDataExchange does, so a dialog that must refuse OK has to
    // override OnOK.
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT AfxDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    auto* object = reinterpret_cast<CDialog*>(lParam);
    // Without an object there is nothing to bind, and TRUE lets the system set the initial focus.
    // Below, OnInitDialog's own result makes that choice.
    if (!object) return TRUE;
    if (!object->m_hWnd) object->SubclassWindow(dialog);
    return object->OnInitDialog();
}

// ---- CFileDialog ----------------------------------------------------------------

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : m_openFileDialog(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_pParentWnd(parent) {
    if (filter) {
        m_filter = filter;
        // "Text|*.txt||" becomes a list of NUL-ended strings closed by an empty one. std::string
        // keeps its length across those NULs.
        for (char& c : m_filter)
            if (c == '|') c = '\0';
    }
    if (fileName) std::strncpy(m_fileName, fileName, sizeof m_fileName - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    // The structure points into this object's own members, so they must stay in place while it is
    // in use; a copy would still point at the original.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = sizeof m_fileName;
    m_ofn.Flags = flags;
    // OPENFILENAME takes the extension without its dot.
    const char* extension = m_defaultExtension;
    // The comparison adds 1 when the first character is a dot: ".txt" is passed as "txt", and
    // "txt" stays as it is.
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : extension + (*extension == '.');
}

int CFileDialog::DoModal() {
    CWinApp* app = AfxGetApp();
    CWnd* owner = m_pParentWnd ? m_pParentWnd : app ? app->m_pMainWnd : nullptr;
    m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
    BOOL chosen = m_openFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    if (chosen) return IDOK;
    // Both cancelling and failing return FALSE; an extended error of 0 marks the cancel.
    return CommDlgExtendedError() == 0 ? IDCANCEL : 0;
}
