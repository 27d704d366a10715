/*
 * Ends the saver by destroying its window, after which OnDestroy posts the quit message that stops
 * the message loop. Input goes through EndOnInput and its password check, while the session and
 * power handlers destroy the window directly. OnCreate and OnDestroy form a pair: what the first
 * requests from the system, the second gives back.
 */
#include "saver/full_screen_saver_window.h"

FullScreenSaverWindow::FullScreenSaverWindow() : SaverWindow(TRUE) {}

void FullScreenSaverWindow::EndOnInput() {
    // Default handling comes first, while the window still exists; DestroyWindow may follow.
    Default();
    if (CheckPassword()) DestroyWindow();
}

void FullScreenSaverWindow::OnKey(UINT, UINT, UINT) { EndOnInput(); }

void FullScreenSaverWindow::OnButton(UINT, CPoint) { EndOnInput(); }

// The whole command value is compared: these two are refused as they come.
void FullScreenSaverWindow::OnSysCommand(UINT command, LPARAM lParam) {
    if (command == SC_SCREENSAVE || command == SC_CLOSE) return;
    CWnd::OnSysCommand(command, lParam);
}

int FullScreenSaverWindow::OnCreate(LPCREATESTRUCT create) {
    // When the base class fails, -1 makes the window's creation fail too, before any request that
    // would have to be undone.
    if (SaverWindow::OnCreate(create) == -1) return -1;
    // ES_CONTINUOUS keeps the display request in force until this thread makes another continuous
    // call, so one call is enough for the saver's whole run.
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_THIS_SESSION);
    return 0;
}

void FullScreenSaverWindow::OnDestroy() {
    // Unregistering needs the window handle, which is still valid during WM_DESTROY.
    WTSUnRegisterSessionNotification(m_hWnd);
    // ES_CONTINUOUS alone drops the display request, and normal blanking resumes.
    SetThreadExecutionState(ES_CONTINUOUS);
    PostQuitMessage(0);
    SaverWindow::OnDestroy();
}

// A locker always wins: the password guards the saver, not the session.
LRESULT FullScreenSaverWindow::OnSessionChange(WPARAM event, LPARAM) {
    if (event == WTS_SESSION_LOCK) DestroyWindow();
    return 0;
}

LRESULT FullScreenSaverWindow::OnPowerBroadcast(WPARAM event, LPARAM) {
    if (event == PBT_APMSUSPEND) DestroyWindow();
    return TRUE;
}

// The map is built on the first call and then shared by all windows of the class. The left button
// has no entry here, as it works the display instead of ending the saver.
const MessageMap* FullScreenSaverWindow::GetThisMessageMap() {
    static const MessageMap map{SaverWindow::GetThisMessageMap(),
                                {
                                    msg::Key(WM_KEYDOWN, &FullScreenSaverWindow::OnKey),
                                    msg::Key(WM_SYSKEYDOWN, &FullScreenSaverWindow::OnKey),
                                    msg::Mouse(WM_RBUTTONDOWN, &FullScreenSaverWindow::OnButton),
                                    msg::Mouse(WM_MBUTTONDOWN, &FullScreenSaverWindow::OnButton),
                                    msg::SysCommand(&FullScreenSaverWindow::OnSysCommand),
                                    msg::Ignore(WM_CLOSE),
                                    msg::Ignore(WM_ACTIVATEAPP),
                                    msg::Create(&FullScreenSaverWindow::OnCreate),
                                    msg::Destroy(&FullScreenSaverWindow::OnDestroy),
                                    msg::Raw(WM_WTSSESSION_CHANGE, &FullScreenSaverWindow::OnSessionChange),
                                    msg::Raw(WM_POWERBROADCAST, &FullScreenSaverWindow::OnPowerBroadcast),
                                }};
    return &map;
}
