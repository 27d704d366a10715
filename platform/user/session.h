// The user's session as USER and the terminal services report it: how long
// the user has been idle, whether a screen saver or locker already holds the
// screen, keeping the display from blanking, and word of the session locking
// or the computer going to sleep.
#pragma once

#include "platform/types.h"

// ---- Idle time -------------------------------------------------------------------
typedef struct tagLASTINPUTINFO {
    UINT cbSize;
    DWORD dwTime;  // GetTickCount at the last keyboard or pointer input
} LASTINPUTINFO, *PLASTINPUTINFO;
// FALSE where the display cannot say (no X11 screen-saver extension).
BOOL GetLastInputInfo(PLASTINPUTINFO info);

// ---- Keeping the display on ----------------------------------------------------
typedef DWORD EXECUTION_STATE;
#define ES_SYSTEM_REQUIRED 0x00000001UL
#define ES_DISPLAY_REQUIRED 0x00000002UL
#define ES_CONTINUOUS 0x80000000UL
// ES_CONTINUOUS | ES_DISPLAY_REQUIRED holds the display's own blanking off
// until ES_CONTINUOUS alone gives it back (or the program ends). The
// monitor's power saving is the user's: it still comes at the idle time the
// user set for it. Returns the state before, 0 where there is no display.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags);

// ---- The screen saver's state -----------------------------------------------------
#define SPI_GETSCREENSAVERRUNNING 0x0072
// SPI_GETSCREENSAVERRUNNING: *value (a BOOL) is TRUE while another screen
// saver or a screen locker holds the screen.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);

// Not of Windows: TRUE while a program (a video player, a browser showing a
// film) has asked the desktop to hold its screen saver off. Where no one on
// the session bus keeps that list, the first call starts keeping it.
BOOL IsScreenSaverInhibited();

// ---- The session locking, the computer sleeping ------------------------------------
#define WM_POWERBROADCAST 0x0218
#define PBT_APMSUSPEND 0x0004
#define WM_WTSSESSION_CHANGE 0x02B1
#define WTS_SESSION_LOCK 0x7
#define NOTIFY_FOR_THIS_SESSION 0
// The window gets WM_WTSSESSION_CHANGE (WTS_SESSION_LOCK) when the session
// is asked to lock or a screen locker starts, and WM_POWERBROADCAST
// (PBT_APMSUSPEND) before the computer sleeps.
BOOL WTSRegisterSessionNotification(HWND window, DWORD flags);
BOOL WTSUnRegisterSessionNotification(HWND window);
