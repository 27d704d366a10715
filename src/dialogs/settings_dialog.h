// The settings the control panel opens: the user's time zone and daylight
// saving, the browser program, and the saver password.
#pragma once

#include "platform/afx/afxdlgs.h"

class SettingsDialog : public CDialog {
public:
    SettingsDialog();

    // The password group, its labels and its edits follow the
    // "Password Protected" box; the box itself stays enabled.
    void EnablePasswordControls(BOOL enable);

    static const MessageMap* GetThisMessageMap();

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowStoredPassword();
    void ShowBrowserPath();
    void FillTimeZones();
    void SelectStoredTimeZone();
    // FALSE when the password and its confirmation differ.
    BOOL SavePassword();

    void OnBrowse();
    void OnAbout();
    void OnPasswordProtected();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    CButton m_daylightSaving;
    CComboBox m_timeZones;
    CEdit m_browserPath;
    // The clear form of the stored password, as the edits first show it.
    CString m_shownPassword;
};
