// What the registry and ShellExecute both ask of a desktop application.
#pragma once

#include <gio/gio.h>

namespace platform::shell {

// A program for a terminal (Terminal=true) would need a terminal emulator
// around it, and then takes over the screen with an editor or a text
// browser: no way to show a web page over a full-screen window.
bool RunsInTerminal(GAppInfo* app);

}  // namespace platform::shell
