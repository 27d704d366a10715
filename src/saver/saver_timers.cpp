// The three timers of the saver window and the display states they move
// through: Animating, Held, Spinning and Advertisement.
#include "content/daily_events.h"
#include "saver/saver_window.h"

namespace {

constexpr UINT kMinutePeriod = 60000;
constexpr UINT kEventsPeriod = 10000;

}  // namespace

int SaverWindow::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1) return -1;
    // With 0 seconds the timer ticks every 100 ms. The pointer is hidden and m_animating set only
    // when that timer could be made.
    if (ResetAnimationTimer(0)) {
        ::SetCursor(nullptr);
        m_animating = 1;
    }
    m_minuteTimer = SetTimer(kMinuteTimer, kMinutePeriod, nullptr);
    m_eventsTimer = SetTimer(kEventsTimer, kEventsPeriod, nullptr);
    return 0;
}

void SaverWindow::OnDestroy() {
    CWnd::OnDestroy();
    for (auto [id, field] : {std::pair{kAnimationTimer, &m_animationTimer}, std::pair{kMinuteTimer, &m_minuteTimer},
                             std::pair{kEventsTimer, &m_eventsTimer}}) {
        if (*field != 0) KillTimer(id);
        *field = 0;
    }
}

// Restarts the animation timer with a period of seconds × 1000 + 100 ms: 0 gives 100 ms, 20 gives
// 20100 ms. FALSE means that no animation timer runs now, since the earlier one has already been
// killed.
BOOL SaverWindow::ResetAnimationTimer(int seconds) {
    if (m_animationTimer != 0) {
        KillTimer(kAnimationTimer);
        m_animationTimer = 0;
    }
    m_animationTimer = SetTimer(kAnimationTimer, static_cast<UINT>(seconds) * 1000 + 100, nullptr);
    return m_animationTimer != 0;
}

void SaverWindow::OnTimer(UINT id) {
    // A visible advertisement takes the ticks of all three timers, so the globe, the date line and
    // the clocks get no steps from them meanwhile.
    if (m_advert.IsVisible())
        OnAdvertTimer(id);
    else
        OnGlobeTimer(id);
}

void SaverWindow::DrawIntoCanvas(DisplayElement& element) {
    element.Draw(&m_canvasDC);
    CRect bounds = element.GetBounds();
    InvalidateDesignRect(&bounds, FALSE);
}

void SaverWindow::ShowElement(DisplayElement& element) {
    DrawIntoCanvas(element);
    UpdateWindow();
}

void SaverWindow::RedrawClocks() {
    for (ClockFace& clock : m_clocks) DrawIntoCanvas(clock);
    UpdateWindow();
}

void SaverWindow::OnGlobeTimer(UINT id) {
    switch (id) {
    case kAnimationTimer:
        // HoldDisplay clears m_animating and sets the long period, so its next tick arrives here
        // when the hold has run out. Unless an advertisement is due, the globe takes its next
        // frame in this same tick.
        if (m_animating == 0) {
            HideCountry();
            if (ResetAnimationTimer(0)) {
                m_animating = 1;
                UpdateCursor(PointerInDesign());
            }
        }
        if (m_globeActiveTime != 0 && m_minuteCount >= m_globeActiveTime) {
            // The count starts again from 0 because OnAdvertTimer uses the same field for the
            // advertisement's own minutes.
            m_minuteCount = 0;
            StartAdvert();
            return;
        }
        if (m_spinDirection == 0) m_globe.NextFrame(); else m_globe.PreviousFrame();
        ShowElement(m_globe);
        if (m_spinning) ResetAnimationTimer(0);
        return;
    case kMinuteTimer: OnMinuteTick(); return;
    case kEventsTimer:
        m_events.Advance();
        ShowElement(m_events);
        return;
    default: Default(); return;
    }
}

void SaverWindow::OnMinuteTick() {
    if (m_globeActiveTime != 0) ++m_minuteCount;
    m_dateLine.SetText(BuildDateLine(CTime::GetCurrentTime()));
    ShowElement(m_dateLine);
    if (RefreshEvents()) ShowEventsPanel();
    RefreshClocks();
    RedrawClocks();
    if (m_animating == 1 && m_spinning == 0) TourStep();
}

void SaverWindow::OnAdvertTimer(UINT id) {
    switch (id) {
    case kAnimationTimer: MoveAdvert(); return;
    case kMinuteTimer:
        // The count is raised before the test: with m_sleepActiveTime at 5, the fifth tick ends
        // the advertisement. With 0 this timer never ends it.
        if (m_sleepActiveTime != 0 && ++m_minuteCount >= m_sleepActiveTime) {
            m_minuteCount = 0;
            EndAdvert();
        }
        return;
    case kEventsTimer: return;
    default: Default(); return;
    }
}

void SaverWindow::HoldDisplay(POINT design) {
    // Each call restarts the period, so the hold is measured from the latest one. Without a timer
    // to end the hold, m_animating is left as it was.
    if (!ResetAnimationTimer(kHoldSeconds)) return;
    m_animating = 0;
    UpdateCursor(design);
}
