#include "platform/qt/event_loop.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace platform::qt {
namespace {

// What ends a wait at the next timer's due time: a timer descriptor the
// loop watches, set anew for each wait. A Qt timer started for each wait
// would make and free its record every time, ten times a second while the
// globe turns.
class WakeUp final : public QObject {
public:
    explicit WakeUp(QObject* parent)
        : QObject(parent), m_descriptor(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (m_descriptor < 0) return;
        m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            uint64_t expirations;
            if (read(m_descriptor, &expirations, sizeof expirations) > 0) m_rang = true;
        });
    }
    ~WakeUp() override {
        delete m_notifier;
        if (m_descriptor >= 0) close(m_descriptor);
    }

    bool Works() const { return m_notifier != nullptr; }

    void SetIn(int ms) {
        m_rang = false;
        itimerspec when{};
        when.it_value.tv_sec = ms / 1000;
        when.it_value.tv_nsec = long(ms % 1000) * 1'000'000;
        timerfd_settime(m_descriptor, 0, &when, nullptr);
    }
    // One that did not ring is set off, so that it rings in no later wait.
    void Clear() {
        if (m_rang) return;
        const itimerspec never{};
        timerfd_settime(m_descriptor, 0, &never, nullptr);
    }

private:
    int m_descriptor;
    QSocketNotifier* m_notifier = nullptr;
    bool m_rang = false;
};

}  // namespace

void ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(int timeoutMs) {
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 10 : timeoutMs));
        return;
    }
    if (timeoutMs == 0) return ProcessPendingEvents();
    // The application object owns it.
    static QPointer<WakeUp> wakeUp;
    if (!wakeUp) wakeUp = new WakeUp(QCoreApplication::instance());
    if (timeoutMs < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    // Out of descriptors: the loop looks again every few milliseconds.
    if (!wakeUp->Works()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 5)));
        return ProcessPendingEvents();
    }
    wakeUp->SetIn(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wakeUp->Clear();
}

}  // namespace platform::qt
