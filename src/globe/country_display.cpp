/*
 * Puts a chosen country on the canvas and ties it to its marker on the globe. TourStep picks a
 * country and hands it to Show, which takes id and name from the globe, loads the texts and flag
 * named after the id, draws them into the canvas, updates it and only then draws the connector.
 * Point draws the name alone. The text held in m_title tells both what is already shown. Compose
 * has to come first, because flag and connector are placed from the rectangles it sets.
 */
#include "globe/country_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "elements/display_style.h"
#include "globe/country_profile.h"

namespace {

using namespace display_style;

constexpr int kHeadLines = 3;
constexpr int kFlagGap = 8;            // between the flag and the underline's start
constexpr int kFlagLift = 4;           // between the flag's bottom and the underline
constexpr int kProbeMargin = 16;       // the tour's probe stays this far inside the globe
constexpr int kPointingDistance = 16;  // how near a marker the pointer must be

// Pads the id to three digits: id 7 gives C007 for the text and F007 for the flag.
CString ResourceName(const char* format, int id) {
    char name[16];
    std::snprintf(name, sizeof name, format, id);
    return CString(name);
}

void SetProfileStyle(TableElement& table, const CRect& rect) {
    table.SetRect(rect);
    SetTextStyle(table, "Arial", 8, kSwiss);
    table.SetColor(kWhite);
    table.SetLabelColor(kLightGrey);
    table.SetValueColor(kGrey);
    table.SetBackgroundMode(TRANSPARENT);
}

}  // namespace

void CountryDisplay::Compose(const CountryLayout& layout) {
    m_title.SetRect(layout.title);
    m_title.SetAlignment(AlignRight);
    m_title.SetColor(kWhite);
    m_title.SetBackgroundColor(kBlack);
    m_title.SetUnderlined(TRUE);
    m_title.SetUnderlineColor(kRed);
    SetTextStyle(m_title, "TimesNewRoman", 26, kRoman);

    m_flag.SetFrameColor(kFrameGrey);
    m_flag.SetFramed(TRUE);

    SetProfileStyle(m_profileTop, layout.profileTop);
    SetProfileStyle(m_profileBody, layout.profileBody);
    m_profileBody.SetSectionLimit(layout.profileSectionLimit);
}

// The flag is left out: it stands inside the name's rectangle.
void CountryDisplay::Draw(CDC& dc) {
    m_title.Draw(&dc);
    m_profileTop.Draw(&dc);
    m_profileBody.Draw(&dc);
}

// An index without a name record gives id -1: no element is drawn then, but the canvas is still
// updated, and index -1 also wipes the connector.
BOOL CountryDisplay::Show(int index) {
    int id = m_globe.CountryId(index);
    if (id != -1) {
        CString name = m_globe.CountryName(index);
        // Point may already have put this name up, so an equal one is not drawn again.
        if (name != m_title.GetText()) {
            m_title.SetText(name);
            m_canvas.DrawElement(m_title);
        }
        CString text, head, body;
        LoadTextResource(ResourceName("C%03d", id), text);
        SplitProfile(text, kHeadLines, head, body);
        m_profileTop.SetText(head);
        m_profileBody.SetText(body);
        m_canvas.DrawElement(m_profileTop);
        m_canvas.DrawElement(m_profileBody);
        DibImage flag;
        if (flag.LoadDib(ResourceName("F%03d", id))) {
            // The picture goes in first because PlaceFlag takes the flag's size from it.
            m_flag.SetImage(flag);
            PlaceFlag();
            m_canvas.DrawElement(m_flag);
        }
    }
    // The connector is not part of the canvas, so it is drawn after the update; repainting the
    // screen from the canvas would wipe it.
    m_canvas.Update();
    DrawConnector(index);
    return id != -1;
}

BOOL CountryDisplay::TourStep() {
    CRect globe = m_globe.GetBounds();
    int x = globe.left + globe.Width() / 2;
    int y = globe.top + globe.Height() / 2;
    // A globe 232 high gives 116 - 16 = 100, so the two random steps move the probe at most 99 up
    // or down. The check keeps a range of 0 from becoming a division by zero.
    int range = globe.Height() / 2 - kProbeMargin;
    if (range <= 0) return FALSE;
    y += std::rand() % range;
    y -= std::rand() % range;
    int country = m_globe.NearestCountry(CPoint(x, y), 0);
    if (country == -1) return FALSE;
    return Show(country);
}

void CountryDisplay::Point(POINT design) {
    if (m_globe.HitZone(design) == HitGlobe) {
        int country = m_globe.NearestCountry(design, kPointingDistance);
        CString name = m_globe.CountryName(country);
        // Stored before the early return, so that the country is remembered even when the name on
        // show stays the same.
        m_globe.SetPointedCountry(country);
        if (name == m_title.GetText()) return;
        ClearFlag();
        ClearProfile();
        m_title.SetText(name);
        m_canvas.DrawElement(m_title);
        DrawConnector(-1);
        m_canvas.Update();
    } else if (!m_title.GetText().IsEmpty()) {
        Hide();
        m_canvas.Update();
    }
}

void CountryDisplay::PlaceFlag() {
    DibImage picture = m_flag.GetImage();
    int w = picture.GetWidth(), h = picture.GetHeight();
    m_flag.SetWidth(w);
    m_flag.SetHeight(h);
    // The underline's start is relative to the title. With the title's left at 100, the start at
    // 200 and a flag 60 wide, the flag's left is 100 + 200 - 60 - 8 = 232, and it ends 8 short of
    // the line.
    CPoint underline = m_title.GetUnderlineStart();
    m_flag.SetLeft(m_title.GetLeft() + underline.x - w - kFlagGap);
    m_flag.SetTop(m_title.GetTop() + underline.y - h - kFlagLift);
}

void CountryDisplay::DrawConnector(int index) {
    if (index == -1) {
        m_canvas.Invalidate(nullptr);
        return;
    }
    CPoint marker = m_globe.CountryPosition(index);
    // A country without a marker in this frame gets no line.
    if (marker.x == -1 || marker.y == -1) return;
    CPoint m(marker.x + m_globe.GetLeft(), marker.y + m_globe.GetTop());
    CPoint u = m_title.GetUnderlineStart() + CSize(m_title.GetLeft(), m_title.GetTop());
    CRect head = m_profileTop.GetBounds();
    POINT points[5];
    int count = 0;
    points[count++] = m;
    // A marker left or right of the head table needs one corner, level with the underline. One
    // within its width would send the line through the table, so that line turns just below it,
    // passes its left edge and then rises: five points, all the array holds.
    if (m.x < head.left || m.x > head.right) {
        points[count++] = {m.x, u.y};
    } else {
        points[count++] = {m.x, head.bottom + 1};
        points[count++] = {head.left - 1, head.bottom + 1};
        points[count++] = {head.left - 1, u.y};
    }
    points[count++] = u;
    const ScreenFit& fit = m_canvas.Fit();
    for (int i = 0; i < count; ++i) points[i] = fit.ToScreen(points[i]);

    m_canvas.DrawOnScreen([&](CDC& dc) {
        CBrush brush;
        CPen pen;
        CBrush* previousBrush = brush.CreateSolidBrush(kRed) ? dc.SelectObject(&brush) : nullptr;
        CPen* previousPen =
            pen.CreatePen(PS_SOLID, std::max(1, fit.ToScreenLength(1)), kRed) ? dc.SelectObject(&pen) : nullptr;
        dc.Polyline(points, count);
        // The old objects go back before brush and pen are destroyed, since GDI does not delete an
        // object still selected into a device context.
        if (previousBrush) dc.SelectObject(previousBrush);
        if (previousPen) dc.SelectObject(previousPen);
    });
}

void CountryDisplay::ClearName() {
    if (m_title.GetText().IsEmpty()) return;
    m_title.SetText("");
    m_canvas.DrawElement(m_title);
}

void CountryDisplay::ClearFlag() {
    DibImage picture = m_flag.GetImage();
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
    m_flag.SetImage(DibImage());
    m_canvas.DrawElement(m_flag);
}

void CountryDisplay::ClearProfile() {
    for (TableElement* table : {&m_profileTop, &m_profileBody}) {
        if (table->GetText().IsEmpty()) continue;
        table->SetText("");
        // An empty text drawn transparently would leave the old one standing; the opaque
        // background paints over it. The mode is put back afterwards for the next profile.
        table->SetBackgroundMode(OPAQUE);
        m_canvas.DrawElement(*table);
        table->SetBackgroundMode(TRANSPARENT);
        // The black fill of the body may have covered part of the globe.
        CRect overlap;
        if (table == &m_profileBody && overlap.IntersectRect(table->GetBounds(), m_globe.GetBounds()))
            m_canvas.DrawElement(m_globe);
    }
}

// Leaves the canvas update to the caller, as Point does it.
void CountryDisplay::Hide() {
    DrawConnector(-1);
    ClearName();
    ClearFlag();
    ClearProfile();
}
