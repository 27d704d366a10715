// How the program ends when its X server goes away (a logout, a server
// restart): with status 1 and one line. Qt's event loop says that line and
// ends the program when it finds the connection broken; but Qt also flushes
// through Xlib, and when the server goes in between, Xlib finds it first and
// its handler says three lines of its own; and a request of the platform's
// own, waiting for its reply, may be the first to find it.
#pragma once

#include <xcb/xcb.h>

namespace platform::qt {

// Makes Xlib's finding end the program as Qt's does, for the connection Qt
// made (Xlib's handler is one for the whole process).
void EndAsQtDoesWhenXlibFindsTheServerGone(xcb_connection_t* connection);

// Ends the program with Qt's line for `connection`, found broken by the
// platform's own requests.
[[noreturn]] void EndForBrokenConnection(xcb_connection_t* connection);

}  // namespace platform::qt
