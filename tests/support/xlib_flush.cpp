// Connects to the X server as the program does and says "connected"; once
// the server is gone, asks Xlib to flush before Qt's event loop could find
// it gone: how the program ends when Xlib is the first to find it. Ends with
// status 3 when Xlib lets it go on.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/qt/application.h"

// After Qt's headers: Xlib's macros (Bool, Status) would break them.
#include <X11/Xlib.h>

int main() {
    platform::qt::EnsureApplication();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 2;
    std::puts("connected");
    std::fflush(stdout);
    // Qt's reader thread marks the connection broken when the server goes.
    for (int tick = 0; tick < 3000 && !xcb_connection_has_error(x11->connection()); ++tick)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    XFlush(x11->display());
    return 3;
}
