#include "platform/qt/x_connection_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform::qt {
namespace {

std::atomic<xcb_connection_t*> g_connection{nullptr};

int ServerGone(Display*) { EndForBrokenConnection(g_connection.load()); }

}  // namespace

void EndAsQtDoesWhenXlibFindsTheServerGone(xcb_connection_t* connection) {
    g_connection = connection;
    XSetIOErrorHandler(ServerGone);
}

void EndForBrokenConnection(xcb_connection_t* connection) {
    static std::atomic_flag ending;
    // Found again by what runs as the program ends: it is ending already.
    if (ending.test_and_set()) std::_Exit(1);
    std::fprintf(stderr, "The X11 connection broke (error %d). Did the X11 server die?\n",
                 xcb_connection_has_error(connection));
    std::exit(1);
}

}  // namespace platform::qt
