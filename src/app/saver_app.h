// The application object: checks the display, names the profile, and runs
// the settings mode or the saver from the command line's switch.
#pragma once

#include "platform/afx/afxwin.h"

class SaverApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

// Planes × bits per pixel of the whole screen; 0 without a screen context.
int GetDisplayColourBits();
// "/s", "-S", "/save" and "s" match "s": after a '-' or '/' only the next
// character counts; otherwise the whole line must equal the letter.
BOOL MatchesSwitch(const CString& commandLine, LPCSTR letter);
