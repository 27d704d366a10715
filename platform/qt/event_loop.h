// The Qt event loop as the message loop sees it.
#pragma once

namespace platform::qt {

// Handles the Qt events already waiting (input, repaints), without blocking.
void ProcessPendingEvents();
// Blocks until a Qt event arrives or the timeout (ms; -1 for none) passes.
void WaitForEvents(int timeoutMs);

}  // namespace platform::qt
