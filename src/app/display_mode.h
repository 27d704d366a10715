// The display mode of the desktop's screen savers: xscreensaver starts the
// program with --root and the window to draw into in XSCREENSAVER_WINDOW,
// xsecurelock and mate-screensaver set XSCREENSAVER_WINDOW alone (with no
// switch, or --root), and a preview passes -window-id ID.
#pragma once

#include <optional>

#include "platform/afx/afxwin.h"

struct DisplayModeRequest {
    // The window to draw into; 0 is the root window.
    DWORD window = 0;
    // Why the command line asks for a window that cannot be, or empty.
    CString error;
};

// None when the command line is not the display mode's. `environmentWindow`
// is XSCREENSAVER_WINDOW (null when unset), which names the window for an
// empty command line and for --root alike.
std::optional<DisplayModeRequest> ParseDisplayMode(const CString& commandLine, const char* environmentWindow);
