// Not of Windows: showing the program inside a window another program gives
// it, as the display modes of a desktop screen saver (xscreensaver,
// mate-screensaver, xsecurelock) draw into the window the screen saver made.
#pragma once

#include "platform/types.h"

// The program's screen becomes that X11 window (0: the root window): the
// screen's size is the window's, and a popup created maximized is drawn into
// it, with no window of its own, no input and no grab. Every top-level
// window gets WM_DISPLAYCHANGE when the window changes size, and WM_CLOSE
// when it goes away or the program is asked to end (SIGTERM, SIGINT,
// SIGHUP). FALSE when there is no such window on the display.
BOOL SetDisplayHost(DWORD nativeWindow);

#define WM_DISPLAYCHANGE 0x007E
