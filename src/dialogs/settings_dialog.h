// The settings the control panel opens: the user's time zone and daylight
// saving, the browser program, the saver password, and whether and after how
// many idle minutes the saver starts by itself (quorvane --idle). The clocks follow the
// computer's own zone; the zone and daylight-saving keys are kept for other
// programs and older profiles. A choice stored there is shown and written
// back; without one the dialog shows the computer's zone and whether it is
// on summer time now, and stores a key only when the user changes it.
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
    void ShowTimeZone();
    int ItemOfTimeZone(int zone) const;  // CB_ERR when the list has no such zone
    int ChosenTimeZone() const;          // the selected item's zone, or CB_ERR
    // Each FALSE when a setting could not be stored.
    BOOL SaveTimeZone();
    // FALSE also when the password and its confirmation differ.
    BOOL SavePassword();
    BOOL StorePassword(LPCSTR stored);
    void ShowIdleStart();
    // FALSE, with a message, when the minutes are not a number the idle start takes.
    BOOL ReadIdleMinutes(int& minutes);
    BOOL SaveIdleStart(int minutes);

    void OnBrowse();
    void OnAbout();
    void OnPasswordProtected();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    CButton m_daylightSaving;
    CComboBox m_timeZones;
    CEdit m_browserPath;
    CEdit m_idleMinutes;
    CComboBox m_idleStart;
    // What the zone list and the box showed when the dialog opened, and
    // whether the profile held a choice of the user's.
    int m_shownZone = CB_ERR;
    bool m_shownDaylightSaving = false;
    bool m_zoneStored = false;
    bool m_daylightSavingStored = false;
    // The clear form of the stored password, as the edits first show it.
    CString m_shownPassword;
};
