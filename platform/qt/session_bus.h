// The session's messages over D-Bus: logind's word that this session is to
// lock or the computer to sleep (on the system bus, taken from logind alone),
// a desktop screen saver coming on, and the desktop's list of programs that
// hold the screen saver off (org.freedesktop.ScreenSaver on the session bus:
// kept here when no one else keeps it, asked of the desktop otherwise).
// Signals arrive through the GLib main context Qt's event loop runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/user/desktop_backend.h"

namespace platform::qt {

using user::SessionEvent;

// Calls `handler` on each Lock and Sleep from now on; a second call replaces
// it, a null one ends the watch.
void WatchSession(std::function<void(SessionEvent)> handler);

// Whether a program holds the screen saver off now.
bool ScreenSaverInhibited();
// Whether the desktop's screen saver (the owner of org.freedesktop.ScreenSaver
// when that is not this program) reports itself active.
bool DesktopScreenSaverActive();
// Milliseconds since the user's last input as GNOME's compositor counts them
// (org.gnome.Mutter.IdleMonitor, on X11 and Wayland alike); none where no
// such monitor answers.
std::optional<uint32_t> DesktopIdleMilliseconds();

}  // namespace platform::qt
