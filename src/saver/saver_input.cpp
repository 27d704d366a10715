// The pointer and the left button: holding the display, pointing at and
// clicking countries, spinning the globe, the logo, the web button and the
// city picker over the first four clocks.
#include <cstdlib>

#include "dialogs/about_dialog.h"
#include "resources/resource_ids.h"
#include "saver/saver_window.h"

namespace {

// From (100, 100), a move to (103, 97) does not count, but one to (104, 100) does.
constexpr int kMoveThreshold = 3;  // a move of more than this counts

// Each cursor is loaded on the first call and then reused.
HCURSOR SpinCursor(SpinDirection direction) {
    static HCURSOR forward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_FORWARD));
    static HCURSOR backward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_BACKWARD));
    return direction == SpinDirection::Forward ? forward : backward;
}

HCURSOR Arrow() { return LoadCursor(nullptr, IDC_ARROW); }

}  // namespace

CPoint SaverWindow::PointerInDesign() const {
    POINT pointer;
    // GetCursorPos gives screen coordinates, not the client coordinates of mouse messages, hence
    // ScreenToDesign here and m_fit.ToDesign in the handlers.
    GetCursorPos(&pointer);
    ScreenToDesign(pointer);
    return CPoint(pointer);
}

void SaverWindow::OnMouseMove(UINT, CPoint point) {
    CPoint design = m_fit.ToDesign(point);
    // (-1, -1) means no position is known yet. The first message only records one, since Windows
    // also sends a mouse move when a window appears under a resting pointer.
    if (m_lastMouse == CPoint(-1, -1)) {
        m_lastMouse = point;
    } else if (std::abs(point.x - m_lastMouse.x) > kMoveThreshold ||
               std::abs(point.y - m_lastMouse.y) > kMoveThreshold) {
        // Only a counted move updates m_lastMouse, so slow drift adds up until it passes the
        // threshold.
        m_minuteCount = 0;
        if (m_state == DisplayState::Advertisement) EndAdvert();
        // A spin lasts until the button is released, so moving the pointer must not turn it into a
        // hold.
        if (m_state != DisplayState::Spinning) HoldDisplay(design);
        m_lastMouse = point;
    }
    // Runs for small moves too, so the pointed country follows the pointer exactly.
    if (m_state == DisplayState::Held) m_country.Point(design);
    Default();
}

void SaverWindow::OnLButtonDown(UINT, CPoint point) {
    CPoint design = m_fit.ToDesign(point);
    // The press that closes the picker is not used up: it goes on to the tests below.
    if (m_clocks.IsPicking()) CloseCityPicker();
    // Cleared after CloseCityPicker, because that runs the minute step.
    m_minuteCount = 0;
    if (m_state == DisplayState::Advertisement) EndAdvert();
    // The first area containing the point takes the press; one that even the clocks decline just
    // holds the display.
    if (m_globe.Globe().GetBounds().PtInRect(design)) {
        PressGlobe(design);
    } else if (m_logo.GetBounds().PtInRect(design)) {
        HoldDisplay(design);
        AboutDialog about(&m_fit);
        about.DoModal();
    } else if (m_webButton.GetBounds().PtInRect(design)) {
        HoldDisplay(design);
        // Posted, not sent, so the message is handled after this handler has returned.
        if (CheckPassword()) PostMessage(WM_USER, 0, 0);
    } else if (!m_clocks.Press(design)) {
        HoldDisplay(design);
    }
    Default();
}

// Acts on the zone under the point: the globe itself shows a country, a side strip starts a spin.
void SaverWindow::PressGlobe(POINT design) {
    switch (m_globe.Globe().HitZone(design)) {
    case HitGlobe: {
        HoldDisplay(design);
        int country = m_country.PointedCountry();
        // -1 means that no country is under the pointer.
        if (country != -1) m_country.Show(country);
        break;
    }
    case HitLeftStrip:
    case HitRightStrip: {
        // UpdateCursor pairs strips and directions the same way; change both together.
        SpinDirection direction =
            m_globe.Globe().HitZone(design) == HitLeftStrip ? SpinDirection::Forward : SpinDirection::Backward;
        m_country.Hide();
        // One step is made at once, so even a short click turns the globe; StartSpin then carries
        // on until OnLButtonUp calls EndSpin.
        m_globe.Step(direction);
        StartSpin(direction, design);
        break;
    }
    default: break;
    }
}

void SaverWindow::OnLButtonUp(UINT, CPoint point) {
    m_minuteCount = 0;
    if (m_state == DisplayState::Advertisement) EndAdvert();
    if (m_state == DisplayState::Spinning) EndSpin(m_fit.ToDesign(point));
    Default();
}

BOOL SaverWindow::OnSetCursor(CWnd*, UINT, UINT) {
    UpdateCursor(PointerInDesign());
    // TRUE ends the processing of the message, so Windows does not put the class cursor back.
    return TRUE;
}

// Under an advertisement the pointer is as the state beneath it had it.
void SaverWindow::UpdateCursor(POINT design) {
    const DisplayState shown = m_state == DisplayState::Advertisement ? m_stateUnderAdvert : m_state;
    if (shown == DisplayState::Spinning) {
        ::SetCursor(SpinCursor(m_spinDirection));
    } else if (shown == DisplayState::Animating) {
        ::SetCursor(nullptr);
    } else if (shown == DisplayState::Held && m_globe.Globe().GetBounds().PtInRect(design)) {
        // The strips get spin cursors only while the display is held; in the remaining states the
        // globe shows the plain arrow.
        int zone = m_globe.Globe().HitZone(design);
        ::SetCursor(zone == HitLeftStrip    ? SpinCursor(SpinDirection::Forward)
                    : zone == HitRightStrip ? SpinCursor(SpinDirection::Backward)
                                            : Arrow());
    } else {
        ::SetCursor(Arrow());
    }
}

// Runs the minute step at once, so the clocks show the new city's time.
void SaverWindow::CloseCityPicker() {
    m_clocks.ClosePicker();
    OnMinuteTimer();
}

BOOL SaverWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (wParam != kCityListId || HIWORD(lParam) != CBN_SELENDOK || !m_clocks.AssignChosenCity()) return FALSE;
    // The city is already assigned here, so the minute step works with the new one. When
    // AssignChosenCity refuses, the picker stays open.
    CloseCityPicker();
    return TRUE;
}
