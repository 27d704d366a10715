// How the program ends when its X server goes away (a logout, a server
// restart): with status 1 and one line. Qt's event loop says that line and
// ends the program when it finds the connection broken; but Qt also flushes
// through Xlib, and when the server goes in between, Xlib finds it first and
// its handler says three lines of its own.
#pragma once

#include <xcb/xcb.h>

namespace platform::qt {

// Makes Xlib's finding end the program as Qt's does, for the connection Qt
// made (Xlib's handler is one for the whole process).
void EndAsQtDoesWhenXlibFindsTheServerGone(xcb_connection_t* connection);

}  // namespace platform::qt
