#include "dialogs/settings_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "profile/settings.h"
#include "content/browser.h"
#include "dialogs/about_dialog.h"
#include "dialogs/light_grey.h"
#include "dialogs/password_scrambling.h"
#include "dialogs/unicode_text.h"
#include "profile/unsaved_settings.h"
#include "resources/resource_ids.h"
#include "time/time_zones.h"

namespace {

// The longest password there is, in characters of any script.
constexpr int kLongestPassword = 99;
// The browser path is a file name in the file system's encoding, UTF-8,
// however it reaches the box: stored, picked with Browse, or typed.
constexpr int kLongestPath = 4095;

constexpr const char* kMismatchText = "Your confirm entry did not match your password.\r\nPlease re-enter them";
constexpr const char* kMismatchCaption = "Password";
constexpr const char* kMinutesText = "Please enter the minutes as a whole number from 1 to 999.";
constexpr const char* kMinutesCaption = "Start When Idle";
// The entries of the idle start's list, in this order.
enum IdleChoice { kIdleOn = 0, kIdleOff = 1 };

BOOL WriteText(LPCSTR key, LPCSTR text) { return AfxGetApp()->WriteProfileString(settings::kSection, key, text); }
BOOL WriteInt(LPCSTR key, int value) { return AfxGetApp()->WriteProfileInt(settings::kSection, key, value); }
bool IsStored(LPCSTR key) { return !settings::ReadString(key, "").IsEmpty(); }

}  // namespace

SettingsDialog::SettingsDialog() : CDialog(IDD_SETTINGS) {}

const MessageMap* SettingsDialog::GetThisMessageMap() {
    static const MessageMap map{CDialog::GetThisMessageMap(), {
        msg::Clicked(IDC_BROWSE, &SettingsDialog::OnBrowse),
        msg::Clicked(IDC_ABOUT, &SettingsDialog::OnAbout),
        msg::CtlColor(&SettingsDialog::OnCtlColor),
        msg::Clicked(IDC_PASSWORD_PROTECTED, &SettingsDialog::OnPasswordProtected),
    }};
    return &map;
}

void SettingsDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_DAYLIGHT_SAVING, m_daylightSaving);
    DDX_Control(dx, IDC_TIME_ZONE, m_timeZones);
    DDX_Control(dx, IDC_BROWSER_PATH, m_browserPath);
    DDX_Control(dx, IDC_IDLE_MINUTES, m_idleMinutes);
    DDX_Control(dx, IDC_IDLE_START, m_idleStart);
}

void SettingsDialog::EnablePasswordControls(BOOL enable) {
    for (int id : {IDC_PASSWORD_GROUP, IDC_PASSWORD_LABEL, IDC_CONFIRM_LABEL, IDC_PASSWORD, IDC_CONFIRM})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

BOOL SettingsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    ShowStoredPassword();
    ShowBrowserPath();
    FillTimeZones();
    ShowTimeZone();
    ShowIdleStart();
    return TRUE;
}

void SettingsDialog::ShowIdleStart() {
    CString minutes;
    minutes.Format("%d", settings::IdleMinutes());
    m_idleMinutes.SetWindowText(minutes);
    m_idleStart.ResetContent();
    m_idleStart.AddString("On");
    m_idleStart.AddString("Off");
    const bool on = settings::ReadInt(settings::kIdleStart, settings::kDefaultIdleStart) != 0;
    m_idleStart.SetCurSel(on ? kIdleOn : kIdleOff);
}

BOOL SettingsDialog::ReadIdleMinutes(int& minutes) {
    CString text;
    m_idleMinutes.GetWindowText(text);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text.IsEmpty() && *end == '\0' && value >= 1 && value <= settings::kMaximumIdleMinutes) {
        minutes = static_cast<int>(value);
        return TRUE;
    }
    MessageBox(m_hWnd, kMinutesText, kMinutesCaption, MB_OK);
    m_idleMinutes.SetFocus();
    return FALSE;
}

// A watcher turned off ends by itself at its next look.
BOOL SettingsDialog::SaveIdleStart(int minutes) {
    return WriteInt(settings::kIdleMinutes, minutes) &&
           WriteInt(settings::kIdleStart, m_idleStart.GetCurSel() == kIdleOn ? 1 : 0);
}

// The dialog itself writes "" for no password, never "NONE".
void SettingsDialog::ShowStoredPassword() {
    CString stored = settings::ReadString(settings::kPassword, "");
    BOOL protectedSaver = !settings::MeansNoPassword(stored);
    CheckDlgButton(m_hWnd, IDC_PASSWORD_PROTECTED, protectedSaver ? BST_CHECKED : BST_UNCHECKED);
    EnablePasswordControls(protectedSaver);
    if (!protectedSaver) return;
    m_shownPassword = UnscrambledPassword(stored);
    SetItemTextUtf8(m_hWnd, IDC_PASSWORD, m_shownPassword);
    SetItemTextUtf8(m_hWnd, IDC_CONFIRM, m_shownPassword);
}

void SettingsDialog::ShowBrowserPath() {
    CString path = settings::ReadString(settings::kBrowserPath, "");
    if (path.IsEmpty()) path = FindDefaultBrowser();
    SetItemTextUtf8(m_hWnd, IDC_BROWSER_PATH, path);
}

// The list shows the zones in offset order; each item keeps its record's
// index, which is what the profile stores (the table's later records fill
// in offsets between the first ones).
void SettingsDialog::FillTimeZones() {
    struct Entry {
        int index;
        int minutes;
        CString name;
    };
    std::vector<Entry> entries;
    ForEachTimeZone([&](int index, int minutes, const char* name) { entries.push_back({index, minutes, name}); });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.minutes < b.minutes; });
    m_timeZones.ResetContent();
    for (const Entry& entry : entries)
        m_timeZones.SetItemData(m_timeZones.AddString(entry.name), static_cast<DWORD>(entry.index));
}

int SettingsDialog::ItemOfTimeZone(int zone) const {
    for (int item = 0; item < m_timeZones.GetCount(); ++item)
        if (m_timeZones.GetItemData(item) == static_cast<DWORD>(zone)) return item;
    return CB_ERR;
}

int SettingsDialog::ChosenTimeZone() const {
    const int item = m_timeZones.GetCurSel();
    return item == CB_ERR ? CB_ERR : static_cast<int>(m_timeZones.GetItemData(item));
}

// A stored index past the end of the list, or a negative one, selects nothing.
void SettingsDialog::ShowTimeZone() {
    const CTime now = CTime::GetCurrentTime();
    m_zoneStored = IsStored(settings::kTimeZone);
    const int zone = m_zoneStored ? settings::ReadInt(settings::kTimeZone, settings::kDefaultTimeZone)
                                  : SystemTimeZoneIndex(now);
    if (const int item = ItemOfTimeZone(zone); item != CB_ERR) m_timeZones.SetCurSel(item);
    m_shownZone = ChosenTimeZone();
    m_daylightSavingStored = IsStored(settings::kDaylightSaving);
    m_shownDaylightSaving =
        m_daylightSavingStored
            ? settings::ReadInt(settings::kDaylightSaving, settings::kDefaultDaylightSaving) != 0
            : SystemDaylightSaving(now);
    m_daylightSaving.SetCheck(m_shownDaylightSaving ? BST_CHECKED : BST_UNCHECKED);
}

// What the dialog proposed from the computer is not a choice: storing it
// would freeze a daylight-saving state that changes twice a year.
BOOL SettingsDialog::SaveTimeZone() {
    const int zone = ChosenTimeZone();
    if (zone != CB_ERR && (m_zoneStored || zone != m_shownZone) && !WriteInt(settings::kTimeZone, zone)) return FALSE;
    const bool daylightSaving = m_daylightSaving.GetCheck() == BST_CHECKED;
    if (m_daylightSavingStored || daylightSaving != m_shownDaylightSaving)
        return WriteInt(settings::kDaylightSaving, daylightSaving ? 1 : 0);
    return TRUE;
}

// A setting that could not be stored is reported and keeps the dialog
// open, so that the user knows and can try again.
void SettingsDialog::OnOK() {
    int idleMinutes = 0;
    if (!ReadIdleMinutes(idleMinutes)) return;
    const CString path = ItemTextUtf8(m_hWnd, IDC_BROWSER_PATH, kLongestPath);
    if (!SaveIdleStart(idleMinutes) || !WriteText(settings::kBrowserPath, path) || !SaveTimeZone()) {
        ReportUnsavedSettings(m_hWnd);
        return;
    }
    if (SavePassword()) EndDialog(IDOK);
}

BOOL SettingsDialog::SavePassword() {
    if (IsDlgButtonChecked(m_hWnd, IDC_PASSWORD_PROTECTED) != BST_CHECKED) return StorePassword("");
    const CString password = ItemTextUtf8(m_hWnd, IDC_PASSWORD, kLongestPassword);
    // Ticked with nothing typed keeps whatever password there was.
    if (password.IsEmpty()) return TRUE;
    if (password != ItemTextUtf8(m_hWnd, IDC_CONFIRM, kLongestPassword)) {
        MessageBox(m_hWnd, kMismatchText, kMismatchCaption, MB_OK);
        SetDlgItemText(m_hWnd, IDC_PASSWORD, "");
        SetDlgItemText(m_hWnd, IDC_CONFIRM, "");
        return FALSE;
    }
    // The shown password left as it was keeps what the profile holds: only
    // a password the user typed is stored.
    if (m_shownPassword == password) return TRUE;
    return StorePassword(StoredPassword(password));
}

BOOL SettingsDialog::StorePassword(LPCSTR stored) {
    if (WriteText(settings::kPassword, stored)) return TRUE;
    ReportUnsavedSettings(m_hWnd);
    return FALSE;
}

void SettingsDialog::OnBrowse() {
    CString chosen;
    if (LocateBrowser(this, chosen) == IDOK) SetItemTextUtf8(m_hWnd, IDC_BROWSER_PATH, chosen);
}

void SettingsDialog::OnAbout() {
    AboutDialog about;
    about.DoModal();
}

void SettingsDialog::OnPasswordProtected() {
    EnablePasswordControls(IsDlgButtonChecked(m_hWnd, IDC_PASSWORD_PROTECTED) == BST_CHECKED);
}

HBRUSH SettingsDialog::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    return LightGreyCtlColor(*this, dc, control, type);
}
