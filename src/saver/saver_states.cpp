// The three timers of the saver window and the display states they and the
// input move through; every change of state is made here.
#include "saver/saver_window.h"

namespace {

constexpr UINT kMinutePeriod = 60000;
constexpr UINT kEventsPeriod = 10000;

}  // namespace

int SaverWindow::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1) return -1;
    if (ResetAnimationTimer(0)) {
        ::SetCursor(nullptr);
        m_state = DisplayState::Animating;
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

BOOL SaverWindow::ResetAnimationTimer(int seconds) {
    if (m_animationTimer != 0) {
        KillTimer(kAnimationTimer);
        m_animationTimer = 0;
    }
    m_animationTimer = SetTimer(kAnimationTimer, static_cast<UINT>(seconds) * 1000 + 100, nullptr);
    return m_animationTimer != 0;
}

void SaverWindow::OnTimer(UINT id) {
    if (id == kMinuteTimer)
        OnMinuteTimer();
    else if (m_state == DisplayState::Advertisement)
        OnAdvertTimer(id);
    else
        OnGlobeTimer(id);
}

void SaverWindow::OnMinuteTimer() {
    if (m_state != DisplayState::Advertisement) {
        OnMinuteTick();
    } else if (m_sleepActiveTime != 0 && ++m_minuteCount >= m_sleepActiveTime) {
        m_minuteCount = 0;
        EndAdvert();
    }
}

void SaverWindow::OnGlobeTimer(UINT id) {
    switch (id) {
    case kAnimationTimer:
        if (m_state == DisplayState::Held) ResumeAnimation();
        if (m_globeActiveTime != 0 && m_minuteCount >= m_globeActiveTime) {
            m_minuteCount = 0;
            StartAdvert();
            return;
        }
        m_globe.Step(m_spinDirection);
        if (m_state == DisplayState::Spinning) ResetAnimationTimer(0);
        return;
    case kEventsTimer: m_eventsPanel.ShowNextEvent(); return;
    default: Default(); return;
    }
}

void SaverWindow::OnMinuteTick() {
    if (m_globeActiveTime != 0) ++m_minuteCount;
    const CTime now = CTime::GetCurrentTime();
    m_eventsPanel.ShowDate(now);
    if (m_eventsPanel.Refresh(now)) m_eventsPanel.ShowPanel();
    m_clocks.Refresh();
    m_clocks.Redraw();
    if (m_state == DisplayState::Animating && m_country.TourStep()) HoldForTour();
}

void SaverWindow::OnAdvertTimer(UINT id) {
    switch (id) {
    case kAnimationTimer: m_advert.Move(); return;
    case kEventsTimer: return;
    default: Default(); return;
    }
}

// Held → Animating, once the hold's time has passed: whatever was shown goes.
void SaverWindow::ResumeAnimation() {
    m_country.Hide();
    if (!ResetAnimationTimer(0)) return;
    m_state = DisplayState::Animating;
    UpdateCursor(PointerInDesign());
}

// Any state but the advertisement → Held by input, for 20.1 s from now. A
// spin goes on under a hold: only the button's release ends it.
void SaverWindow::HoldDisplay(POINT design) {
    if (!ResetAnimationTimer(kHoldSeconds)) return;
    if (m_state != DisplayState::Spinning) m_state = DisplayState::Held;
    UpdateCursor(design);
}

// Animating → Held by the tour's country, the pointer left hidden.
void SaverWindow::HoldForTour() {
    if (ResetAnimationTimer(kHoldSeconds)) m_state = DisplayState::Held;
}

// → Spinning: the globe has made its first step; the next comes after 1.1 s.
void SaverWindow::StartSpin(SpinDirection direction, POINT design) {
    SetCapture();
    m_state = DisplayState::Spinning;
    m_spinDirection = direction;
    if (ResetAnimationTimer(kSpinRepeatSeconds)) UpdateCursor(design);
}

// Spinning → Held.
void SaverWindow::EndSpin(POINT design) {
    ReleaseCapture();
    m_state = DisplayState::Animating;
    m_spinDirection = SpinDirection::Forward;
    HoldDisplay(design);
}

// Animating or Spinning → Advertisement, when its picture is there.
void SaverWindow::StartAdvert() {
    if (!m_advert.Start()) return;
    m_stateUnderAdvert = m_state;
    m_state = DisplayState::Advertisement;
}

// Advertisement → the state before it, the display drawn again whole.
void SaverWindow::EndAdvert() {
    m_advert.End();
    m_state = m_stateUnderAdvert;
    m_eventsPanel.Refresh(CTime::GetCurrentTime());
    m_canvas.Clear();
    m_clocks.Refresh();
    DrawAll();
    m_canvas.Invalidate(nullptr);
    m_canvas.Update();
}
