#include "platform/qt/event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <thread>

namespace platform::qt {

void ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(int timeoutMs) {
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 10 : timeoutMs));
        return;
    }
    // The application object owns it.
    static QPointer<QTimer> wakeUp;
    if (!wakeUp) {
        wakeUp = new QTimer(QCoreApplication::instance());
        wakeUp->setSingleShot(true);
        wakeUp->setTimerType(Qt::PreciseTimer);
        QObject::connect(wakeUp, &QTimer::timeout, [] {});
    }
    if (timeoutMs >= 0) wakeUp->start(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wakeUp->stop();
}

}  // namespace platform::qt
