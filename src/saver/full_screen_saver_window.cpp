#include "saver/full_screen_saver_window.h"

FullScreenSaverWindow::FullScreenSaverWindow() : SaverWindow(TRUE) {}

void FullScreenSaverWindow::EndOnInput() {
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

void FullScreenSaverWindow::OnDestroy() {
    PostQuitMessage(0);
    SaverWindow::OnDestroy();
}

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
                                    msg::Destroy(&FullScreenSaverWindow::OnDestroy),
                                }};
    return &map;
}
