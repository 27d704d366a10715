// Holds the keyboard and the pointer as the saver does and says "holding";
// once the server is gone, checks the grabs before Qt's event loop could find
// it gone: how the saver ends when its grab check is the first to find it.
// Ends with status 3 when the check lets it go on.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/qt/application.h"
#include "platform/qt/screen_hold.h"

int main() {
    platform::qt::EnsureApplication();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 2;
    platform::qt::ScreenHold::Take();
    std::puts("holding");
    std::fflush(stdout);
    // Qt's reader thread marks the connection broken when the server goes.
    for (int tick = 0; tick < 3000 && !xcb_connection_has_error(x11->connection()); ++tick)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    platform::qt::ScreenHold::Reassert();
    return 3;
}
