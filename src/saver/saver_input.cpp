// The pointer and the left button: holding the display, pointing at and
// clicking countries, spinning the globe, the logo, the web button and the
// city picker over the first four clocks.
#include <cstdlib>

#include "dialogs/about_dialog.h"
#include "resources/resource_ids.h"
#include "saver/saver_window.h"

namespace {

constexpr int kMoveThreshold = 3;        // a move of more than this counts
constexpr int kPointingDistance = 16;    // how near a marker the pointer must be
constexpr int kDroppedListHeight = 120;  // room below the picker for its list
constexpr int kPickableClocks = 4;       // the local clock has no picker

HCURSOR SpinCursor(int direction) {
    static HCURSOR forward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_FORWARD));
    static HCURSOR backward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_BACKWARD));
    return direction == 0 ? forward : backward;
}

HCURSOR Arrow() { return LoadCursor(nullptr, IDC_ARROW); }

}  // namespace

CPoint SaverWindow::PointerInDesign() const {
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToDesign(pointer);
    return CPoint(pointer);
}

void SaverWindow::OnMouseMove(UINT, CPoint point) {
    CPoint design = m_fit.ToDesign(point);
    if (m_lastMouse == CPoint(-1, -1)) {
        m_lastMouse = point;
    } else if (std::abs(point.x - m_lastMouse.x) > kMoveThreshold ||
               std::abs(point.y - m_lastMouse.y) > kMoveThreshold) {
        m_minuteCount = 0;
        if (m_advert.IsVisible()) EndAdvert();
        if (m_spinning == 0) HoldDisplay(design);
        m_lastMouse = point;
    }
    if (m_animating == 0) {
        if (m_globe.HitZone(design) == HitGlobe) {
            int country = m_globe.NearestCountry(design, kPointingDistance);
            CString name = m_globe.CountryName(country);
            m_globe.SetPointedCountry(country);
            if (name != m_title.GetText()) {
                ClearFlag();
                ClearProfile();
                m_title.SetText(name);
                DrawIntoCanvas(m_title);
                DrawConnector(-1);
                UpdateWindow();
            }
        } else if (!m_title.GetText().IsEmpty()) {
            HideCountry();
            UpdateWindow();
        }
    }
    Default();
}

void SaverWindow::OnLButtonDown(UINT, CPoint point) {
    CPoint design = m_fit.ToDesign(point);
    if (m_editingClock != -1) CloseCityPicker();
    m_minuteCount = 0;
    if (m_advert.IsVisible()) EndAdvert();
    if (m_globe.GetBounds().PtInRect(design)) {
        PressGlobe(design);
    } else if (m_logo.GetBounds().PtInRect(design)) {
        HoldDisplay(design);
        AboutDialog about(&m_fit);
        about.DoModal();
    } else if (m_webButton.GetBounds().PtInRect(design)) {
        HoldDisplay(design);
        if (CheckPassword()) PostMessage(WM_USER, 0, 0);
    } else if (!PressClock(design)) {
        HoldDisplay(design);
    }
    Default();
}

void SaverWindow::PressGlobe(POINT design) {
    switch (m_globe.HitZone(design)) {
    case HitGlobe: {
        HoldDisplay(design);
        int country = m_globe.GetPointedCountry();
        if (country != -1) ShowCountry(country);
        break;
    }
    case HitLeftStrip:
    case HitRightStrip: {
        int direction = m_globe.HitZone(design) == HitLeftStrip ? 0 : 1;
        HideCountry();
        if (direction == 0) m_globe.NextFrame(); else m_globe.PreviousFrame();
        ShowElement(m_globe);
        SetCapture();
        m_spinning = 1;
        m_spinDirection = direction;
        if (ResetAnimationTimer(kSpinRepeatSeconds)) {
            m_animating = 1;
            UpdateCursor(design);
        }
        break;
    }
    default: break;
    }
}

// The first of clocks 0 to 3 under the point opens the city picker when the
// point lies in the band as high as the closed list, centred on the clock.
BOOL SaverWindow::PressClock(POINT design) {
    for (int i = 0; i < kPickableClocks; ++i) {
        CRect clock = m_clocks[i].GetBounds();
        if (!clock.PtInRect(design)) continue;
        CRect list;
        m_cityCombo.GetWindowRect(&list);
        int h = m_fit.ToDesignLength(list.Height()), k = clock.Height();
        CRect band(clock.left, clock.top + (k - h) / 2, clock.right, clock.bottom + (h - k) / 2);
        if (band.PtInRect(design)) {
            m_editingClock = i;
            OpenCityPicker(band);
        }
        return TRUE;
    }
    return FALSE;
}

void SaverWindow::OnLButtonUp(UINT, CPoint point) {
    m_minuteCount = 0;
    if (m_advert.IsVisible()) EndAdvert();
    if (m_spinning) {
        ReleaseCapture();
        m_spinning = 0;
        m_spinDirection = 0;
        HoldDisplay(m_fit.ToDesign(point));
    }
    Default();
}

BOOL SaverWindow::OnSetCursor(CWnd*, UINT, UINT) {
    UpdateCursor(PointerInDesign());
    return TRUE;
}

void SaverWindow::UpdateCursor(POINT design) {
    if (m_spinning) {
        ::SetCursor(m_spinDirection == 0 || m_spinDirection == 1 ? SpinCursor(m_spinDirection) : Arrow());
    } else if (m_animating == 1) {
        ::SetCursor(nullptr);
    } else if (m_animating == 0 && m_globe.GetBounds().PtInRect(design)) {
        int zone = m_globe.HitZone(design);
        ::SetCursor(zone == HitLeftStrip ? SpinCursor(0) : zone == HitRightStrip ? SpinCursor(1) : Arrow());
    } else {
        ::SetCursor(Arrow());
    }
}

void SaverWindow::OpenCityPicker(const RECT& band) {
    CRect screen = m_fit.ToScreen(band);
    screen.bottom += m_fit.ToScreenLength(kDroppedListHeight);
    m_cityCombo.SelectString(0, m_clocks[m_editingClock].GetText());
    m_cityCombo.MoveWindow(screen, TRUE);
    m_cityCombo.ShowWindow(SW_SHOW);
}

void SaverWindow::CloseCityPicker() {
    m_editingClock = -1;
    m_cityCombo.ShowWindow(SW_HIDE);
    OnTimer(kMinuteTimer);
}

BOOL SaverWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (wParam == kCityListId && HIWORD(lParam) == CBN_SELENDOK) return AssignClockCity();
    return FALSE;
}
