#include "app/saver_app.h"

#include <cstdio>
#include <cstdlib>

#include "app/display_mode.h"
#include "app/idle_watcher.h"
#include "app/options.h"
#include "profile/settings.h"

#include "dialogs/settings_dialog.h"
#include "resources/resource_ids.h"
#include "saver/full_screen_saver_window.h"
#include "saver/hosted_saver_window.h"

namespace {

constexpr int kMinimumColourBits = 8;

// Tells the user the display has too few colours, when both texts load.
void ReportTooFewColours() {
    char text[260];
    char caption[260];
    HINSTANCE instance = GetProgramInstance();
    if (LoadString(instance, IDS_NEEDS_256_COLOURS, text, sizeof text) &&
        LoadString(instance, IDS_SAVER_TITLE, caption, sizeof caption))
        MessageBox(nullptr, text, caption, MB_OK);
}

}  // namespace

int GetDisplayColourBits() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

BOOL MatchesSwitch(const CString& commandLine, LPCSTR letter) {
    CString candidate = commandLine;
    if (!commandLine.IsEmpty() && (commandLine[0] == '-' || commandLine[0] == '/'))
        candidate = commandLine.Mid(1, 1);
    return lstrcmpi(candidate, letter) == 0;
}

BOOL SaverApp::InitInstance() {
    // Before anything needs a display, so that they work without one.
    int optionStatus = RunStandardOption(m_lpCmdLine);
    if (optionStatus >= 0) {
        m_exitStatus = optionStatus;
        return FALSE;
    }
    if (GetDisplayColourBits() < kMinimumColourBits) {
        ReportTooFewColours();
        return FALSE;
    }
    m_pszProfileName = "quor.ini";
    CString commandLine = m_lpCmdLine;
    if (auto request = ParseDisplayMode(commandLine, std::getenv("XSCREENSAVER_WINDOW")))
        return StartDisplayMode(*request);
    if (commandLine.IsEmpty() || MatchesSwitch(commandLine, "c")) {
        // Settings mode: the program ends when the settings dialog closes.
        SettingsDialog dialog;
        if (dialog.DoModal() == IDOK) StartIdleWatcherProcess();
        return FALSE;
    }
    if (commandLine == "--idle") return StartIdleWatcher();
    if (!MatchesSwitch(commandLine, "s")) return FALSE;
    // A second saver on the same display would cover the first, and a key
    // would end only the one underneath.
    if (!ClaimInstance("quorvane-saver")) return FALSE;

    auto* saver = new FullScreenSaverWindow;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Maximized, the popup fills the whole display, taskbar and all.
    if (!saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, screen, nullptr)) {
        // Without its window the saver could never end: stop here instead.
        delete saver;
        return FALSE;
    }
    m_pMainWnd = saver;
    return TRUE;
}

// Any number of these run side by side, one for each monitor of the
// desktop's screen saver: the one-saver rule is the full-screen saver's.
BOOL SaverApp::StartDisplayMode(const DisplayModeRequest& request) {
    if (!request.error.IsEmpty()) {
        std::fputs(request.error, stderr);
        m_exitStatus = 2;
        return FALSE;
    }
    if (!SetDisplayHost(request.window)) {
        std::fprintf(stderr, "quorvane: there is no window 0x%lx on this display\n", static_cast<unsigned long>(request.window));
        m_exitStatus = 1;
        return FALSE;
    }
    return HostedSaverWindow::Open() != nullptr;
}

// Turned on in the settings, the watcher starts now rather than at the next
// login; one already running goes on alone.
void SaverApp::StartIdleWatcherProcess() {
    if (settings::ReadInt(settings::kIdleStart, settings::kDefaultIdleStart) != 0) StartThisProgram("--idle");
}

// One watcher per user and display: a second, started by the settings or
// the session's autostart while one runs, leaves it to that one.
BOOL SaverApp::StartIdleWatcher() {
    if (!ClaimInstance("quorvane-idle")) return FALSE;
    auto* watcher = new IdleWatcher;
    if (!watcher->Start(m_exitStatus)) {
        delete watcher;
        return FALSE;
    }
    m_pMainWnd = watcher;
    return TRUE;
}

int SaverApp::ExitInstance() { return m_exitStatus != 0 ? m_exitStatus : CWinApp::ExitInstance(); }
