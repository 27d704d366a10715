// The Qt event loop as the message loop sees it.
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace platform::qt {

// Handles the Qt events already waiting (input, repaints), without blocking.
void ProcessPendingEvents();
// Blocks until a Qt event arrives or the timeout (ms; -1 for none) passes.
void WaitForEvents(int timeoutMs);

// Work done every `periodMs`, at the loop's first wake-up once the period
// has passed, and `slackMs` after it at the latest: while the loop wakes
// for other work (a turning globe), this work rides on those wake-ups
// instead of waking the program, and the server it talks to, on its own.
// Needs the application object.
class LazyTimer {
public:
    LazyTimer(int periodMs, int slackMs, std::function<void()> work);
    ~LazyTimer();
    LazyTimer(const LazyTimer&) = delete;
    LazyTimer& operator=(const LazyTimer&) = delete;

private:
    struct Source;
    std::function<void()> m_work;
    Source* m_source = nullptr;        // on GLib's loop
    std::unique_ptr<QTimer> m_timer;  // on any other
};

}  // namespace platform::qt
