/*
 * Joins the profile's path and the system's text for the last error into one warning box.
 */
#include "profile/unsaved_settings.h"

#include "resources/resource_ids.h"

namespace {

// A bare name lives in the Windows directory.
CString ProfileFilePath() {
    // A name containing a slash is taken as a path and used unchanged.
    const CString name = AfxGetApp()->m_pszProfileName;
    return name.Find('/') >= 0 ? name : CString(GetWindowsDirectoryPath()) + "/" + name;
}

CString ReasonOf(DWORD error) {
    char reason[256];
    if (!FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                       sizeof reason, nullptr))
        return "The system reported an error.";
    return reason;
}

}  // namespace

void ReportUnsavedSettings(HWND owner) {
    // Read before anything else, because the calls below may overwrite the thread's last error.
    const CString reason = ReasonOf(GetLastError());
    char caption[128];
    // Without the title string the box still appears, with an empty caption.
    if (!LoadString(GetProgramInstance(), IDS_SAVER_TITLE, caption, sizeof caption)) caption[0] = '\0';
    const CString text = "Your settings could not be saved in\r\n" + ProfileFilePath() + ":\r\n" + reason;
    MessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}
