// The X server's side of the session: its screen-saver extension (the time
// since the last input, holding its blanking off), the monitor's power
// saving timeouts, and what shows that another program holds the screen.
// Every call answers "unknown" (nullopt, false) off X11.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::qt {

std::optional<uint32_t> MillisecondsSinceInput();

// While held, the X server's own screen saver does not come on; the hold is
// given back once the user has been idle for the shortest of the monitor's
// power-saving timeouts, so that those still come when the user set them.
// The server drops the hold by itself when the program ends.
void HoldBlanking(bool hold);
bool HoldsBlanking();

// The X server's screen saver is on, another client holds the keyboard
// (i3lock, xsecurelock, slock and others grab it while they lock), or
// xscreensaver reports itself blanked or locked.
bool ScreenHeldByOthers();

}  // namespace platform::qt
