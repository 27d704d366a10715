#include "saver/hosted_saver_window.h"

HostedSaverWindow::HostedSaverWindow() : SaverWindow(TRUE) {}

HostedSaverWindow* HostedSaverWindow::Open() {
    auto* saver = new HostedSaverWindow;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!saver->CreateSaver(0, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, screen, nullptr)) {
        delete saver;
        return nullptr;
    }
    AfxGetApp()->m_pMainWnd = saver;
    return saver;
}

void HostedSaverWindow::OnClose() { DestroyWindow(); }

void HostedSaverWindow::OnDestroy() {
    if (!m_replaced) PostQuitMessage(0);
    SaverWindow::OnDestroy();
}

// The layout, the canvas and its scale all follow from the screen's size as
// a saver window is made, so a window of the new size takes over.
LRESULT HostedSaverWindow::OnDisplayChange(WPARAM, LPARAM) {
    if (!Open()) return 0;
    m_replaced = true;
    DestroyWindow();
    return 0;
}

const MessageMap* HostedSaverWindow::GetThisMessageMap() {
    static const MessageMap map{SaverWindow::GetThisMessageMap(),
                                {
                                    msg::Close(&HostedSaverWindow::OnClose),
                                    msg::Destroy(&HostedSaverWindow::OnDestroy),
                                    msg::Raw(WM_DISPLAYCHANGE, &HostedSaverWindow::OnDisplayChange),
                                    msg::Ignore(WM_SYSCOMMAND),
                                }};
    return &map;
}
