#include "platform/qt/event_loop.h"

#include <glib.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace platform::qt {
namespace {

// A source of our own on the GLib loop of this thread, and its end.
template <class Source>
Source* AttachedSource(GSourceFuncs& functions) {
    auto* source = reinterpret_cast<Source*>(g_source_new(&functions, sizeof(Source)));
    GMainContext* context = g_main_context_get_thread_default();
    g_source_attach(&source->base, context ? context : g_main_context_default());
    return source;
}

void DetachSource(GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
}

// What ends a wait at the next timer's due time.
class WakeUp {
public:
    virtual ~WakeUp() = default;
    virtual void SetIn(int ms) = 0;
    // One that did not ring is set off, so that it rings in no later wait.
    virtual void Clear() = 0;
};

// On the GLib loop Qt's dispatcher runs (the usual case), a source of the
// loop's own that bounds the loop's poll by the due time: a wait is one poll
// that times out, with nothing to arm, read or free on the way, ten times a
// second while the globe turns.
class DueTimeSource final : public WakeUp {
public:
    DueTimeSource() : m_source(AttachedSource<Source>(s_functions)) { m_source->dueUs = kNone; }
    ~DueTimeSource() override { DetachSource(&m_source->base); }

    void SetIn(int ms) override { m_source->dueUs = g_get_monotonic_time() + gint64(ms) * 1000; }
    void Clear() override { m_source->dueUs = kNone; }

private:
    static constexpr gint64 kNone = -1;

    struct Source {
        GSource base;
        gint64 dueUs;  // on GLib's monotonic clock, or kNone
    };

    static Source* Of(GSource* source) { return reinterpret_cast<Source*>(source); }
    static bool Due(GSource* source) {
        return Of(source)->dueUs != kNone && g_source_get_time(source) >= Of(source)->dueUs;
    }

    static gboolean Prepare(GSource* source, gint* timeoutMs) {
        const gint64 due = Of(source)->dueUs;
        if (due == kNone) {
            *timeoutMs = -1;
            return FALSE;
        }
        // Rounded up: a poll that ends before the due time only waits again.
        const gint64 leftUs = std::max<gint64>(0, due - g_source_get_time(source));
        *timeoutMs = gint((leftUs + 999) / 1000);
        return leftUs == 0;
    }
    static gboolean Check(GSource* source) { return Due(source); }
    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
        Of(source)->dueUs = kNone;
        return G_SOURCE_CONTINUE;
    }

    // GLib takes them by a pointer it does not promise to leave alone.
    static inline GSourceFuncs s_functions = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

    Source* m_source;
};

// On any other dispatcher, a Qt timer: its expiry is an event the wait
// returns on.
class DueTimer final : public WakeUp {
public:
    DueTimer() {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
    }

    void SetIn(int ms) override { m_timer.start(ms); }
    void Clear() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

bool OnGLib() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

// Made once for each application object, and gone with it.
WakeUp& WakeUpOfThisApplication() {
    class Holder final : public QObject {
    public:
        explicit Holder(QObject* application) : QObject(application) {
            if (OnGLib())
                wakeUp = std::make_unique<DueTimeSource>();
            else
                wakeUp = std::make_unique<DueTimer>();
        }
        std::unique_ptr<WakeUp> wakeUp;
    };
    static QPointer<Holder> holder;
    if (!holder) holder = new Holder(QCoreApplication::instance());
    return *holder->wakeUp;
}

}  // namespace

struct LazyTimer::Source {
    GSource base;
    gint64 dueUs, periodUs, slackUs;
    LazyTimer* owner;

    static Source* Of(GSource* source) { return reinterpret_cast<Source*>(source); }

    static gboolean Prepare(GSource* source, gint* timeoutMs) {
        Source& lazy = *Of(source);
        const gint64 leftUs = std::max<gint64>(0, lazy.dueUs + lazy.slackUs - g_source_get_time(source));
        *timeoutMs = gint((leftUs + 999) / 1000);
        return leftUs == 0;
    }
    static gboolean Check(GSource* source) { return g_source_get_time(source) >= Of(source)->dueUs; }
    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
        Source& lazy = *Of(source);
        const gint64 now = g_source_get_time(source);
        lazy.dueUs += lazy.periodUs;
        if (lazy.dueUs <= now) lazy.dueUs = now + lazy.periodUs;
        lazy.owner->m_work();
        return G_SOURCE_CONTINUE;
    }
    static inline GSourceFuncs s_functions = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};
};

LazyTimer::LazyTimer(int periodMs, int slackMs, std::function<void()> work) : m_work(std::move(work)) {
    if (!OnGLib()) {
        m_timer = std::make_unique<QTimer>();
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { m_work(); });
        m_timer->start(periodMs);
        return;
    }
    m_source = AttachedSource<Source>(Source::s_functions);
    m_source->periodUs = gint64(periodMs) * 1000;
    m_source->slackUs = gint64(slackMs) * 1000;
    m_source->dueUs = g_get_monotonic_time() + m_source->periodUs;
    m_source->owner = this;
}

LazyTimer::~LazyTimer() {
    if (m_source) DetachSource(&m_source->base);
}

void ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents(int timeoutMs) {
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 10 : timeoutMs));
        return;
    }
    if (timeoutMs == 0) return ProcessPendingEvents();
    if (timeoutMs < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    WakeUp& wakeUp = WakeUpOfThisApplication();
    wakeUp.SetIn(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wakeUp.Clear();
}

}  // namespace platform::qt
