// The program's connection to a Wayland compositor, when Qt runs on one.
#pragma once

namespace platform::qt {

// Whether Qt runs on a Wayland compositor: there a program chooses neither
// where its windows go nor which of them has the input.
bool OnWayland();

// Once the program's windows are gone and before Qt is torn down: waits
// until the compositor has answered every request sent, so that nothing
// is on its way to the program while Qt stops reading. Nothing happens on
// other platforms.
void SettleWaylandConnection();

}  // namespace platform::qt
