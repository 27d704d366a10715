// The application object: checks the display, names the profile, and runs
// the settings mode or the saver from the command line's switch; answers
// --help and --version first.
#pragma once

#include "platform/afx/afxwin.h"

struct DisplayModeRequest;

class SaverApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    BOOL StartDisplayMode(const DisplayModeRequest& request);
    BOOL StartIdleWatcher();
    void StartIdleWatcherProcess();

    // Set when start-up itself decides how the program ends (a usage error).
    int m_exitStatus = 0;
};

// Planes × bits per pixel of the whole screen; 0 without a screen context.
int GetDisplayColourBits();
// "/s", "-S", "/save" and "s" match "s": after a '-' or '/' only the next
// character counts; otherwise the whole line must equal the letter.
BOOL MatchesSwitch(const CString& commandLine, LPCSTR letter);
