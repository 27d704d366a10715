// Showing a country: its name over a red underline, its flag beside the
// line, its profile tables, and the red connector from its marker to the
// name, drawn straight onto the screen. Chosen by a click or by the tour.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "globe/country_profile.h"
#include "saver/saver_window.h"

namespace {

constexpr int kHeadLines = 3;
constexpr int kFlagGap = 8;      // between the flag and the underline's start
constexpr int kFlagLift = 4;     // between the flag's bottom and the underline
constexpr int kProbeMargin = 16;  // the tour's probe stays this far inside the globe
const COLORREF kConnectorRed = PALETTERGB(208, 0, 32);

CString ResourceName(const char* format, int id) {
    char name[16];
    std::snprintf(name, sizeof name, format, id);
    return CString(name);
}

}  // namespace

void SaverWindow::ShowCountry(int index, BOOL holdWhenProfiled) {
    int id = m_globe.CountryId(index);
    if (id != -1) {
        CString name = m_globe.CountryName(index);
        if (name != m_title.GetText()) {
            m_title.SetText(name);
            DrawIntoCanvas(m_title);
        }
        CString text, head, body;
        LoadTextResource(ResourceName("C%03d", id), text);
        SplitProfile(text, kHeadLines, head, body);
        if (holdWhenProfiled && ResetAnimationTimer(kHoldSeconds)) m_animating = 0;
        m_profileTop.SetText(head);
        m_profileBody.SetText(body);
        DrawIntoCanvas(m_profileTop);
        DrawIntoCanvas(m_profileBody);
        if (m_showFlags) {
            DibImage flag;
            if (flag.LoadDib(ResourceName("F%03d", id))) {
                m_flag.SetImage(flag);
                PlaceFlag();
                DrawIntoCanvas(m_flag);
            }
        }
    }
    UpdateWindow();
    DrawConnector(index);
}

void SaverWindow::TourStep() {
    CRect globe = m_globe.GetBounds();
    int x = globe.left + globe.Width() / 2;
    int y = globe.top + globe.Height() / 2;
    int range = globe.Height() / 2 - kProbeMargin;
    if (range <= 0) return;
    y += std::rand() % range;
    y -= std::rand() % range;
    int country = m_globe.NearestCountry(CPoint(x, y), 0);
    if (country == -1) return;
    ShowCountry(country, TRUE);
}

void SaverWindow::PlaceFlag() {
    DibImage picture = m_flag.GetImage();
    int w = picture.GetWidth(), h = picture.GetHeight();
    m_flag.SetWidth(w);
    m_flag.SetHeight(h);
    CPoint underline = m_title.GetUnderlineStart();
    m_flag.SetLeft(m_title.GetLeft() + underline.x - w - kFlagGap);
    m_flag.SetTop(m_title.GetTop() + underline.y - h - kFlagLift);
}

void SaverWindow::DrawConnector(int index) {
    if (index == -1) {
        InvalidateDesignRect(nullptr, FALSE);
        return;
    }
    CPoint marker = m_globe.CountryPosition(index);
    if (marker.x == -1 || marker.y == -1) return;
    CClientDC dc(this);
    if (!dc.GetSafeHdc()) return;
    HPALETTE previousPalette = nullptr;
    if (SelectsPalette(dc)) {
        previousPalette = ::SelectPalette(dc.GetSafeHdc(), static_cast<HPALETTE>(m_palette.GetSafeHandle()), TRUE);
        ::RealizePalette(dc.GetSafeHdc());
    }
    CBrush brush;
    CPen pen;
    CBrush* previousBrush = brush.CreateSolidBrush(kConnectorRed) ? dc.SelectObject(&brush) : nullptr;
    CPen* previousPen =
        pen.CreatePen(PS_SOLID, std::max(1, m_fit.ToScreenLength(1)), kConnectorRed) ? dc.SelectObject(&pen) : nullptr;

    CPoint m(marker.x + m_globe.GetLeft(), marker.y + m_globe.GetTop());
    CPoint u = m_title.GetUnderlineStart() + CSize(m_title.GetLeft(), m_title.GetTop());
    CRect head = m_profileTop.GetBounds();
    POINT points[5];
    int count = 0;
    points[count++] = m;
    if (m.x < head.left || m.x > head.right) {
        points[count++] = {m.x, u.y};
    } else {
        points[count++] = {m.x, head.bottom + 1};
        points[count++] = {head.left - 1, head.bottom + 1};
        points[count++] = {head.left - 1, u.y};
    }
    points[count++] = u;
    for (int i = 0; i < count; ++i) points[i] = m_fit.ToScreen(points[i]);
    dc.Polyline(points, count);

    if (previousBrush) dc.SelectObject(previousBrush);
    if (previousPen) dc.SelectObject(previousPen);
    if (previousPalette) ::SelectPalette(dc.GetSafeHdc(), previousPalette, TRUE);
}

void SaverWindow::ClearCountryName() {
    if (m_title.GetText().IsEmpty()) return;
    m_title.SetText("");
    DrawIntoCanvas(m_title);
}

void SaverWindow::ClearFlag() {
    DibImage picture = m_flag.GetImage();
    if (!m_showFlags || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
    m_flag.SetImage(DibImage());
    DrawIntoCanvas(m_flag);
}

void SaverWindow::ClearProfile() {
    for (TableElement* table : {&m_profileTop, &m_profileBody}) {
        if (table->GetText().IsEmpty()) continue;
        table->SetText("");
        table->SetBackgroundMode(OPAQUE);
        table->Draw(&m_canvasDC);
        table->SetBackgroundMode(TRANSPARENT);
        CRect bounds = table->GetBounds();
        InvalidateDesignRect(&bounds, FALSE);
        // The black fill of the body may have covered part of the globe.
        CRect globe = m_globe.GetBounds();
        CRect overlap;
        if (table == &m_profileBody && overlap.IntersectRect(bounds, globe))
            DrawIntoCanvas(m_globe);
    }
}

void SaverWindow::HideCountry() {
    DrawConnector(-1);
    ClearCountryName();
    ClearFlag();
    ClearProfile();
}
