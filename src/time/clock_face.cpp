#include "time/clock_face.h"

#include <cmath>

#include "elements/selected_pen.h"
#include "elements/text_font.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kSecondsPerDay = 86400;
// The dial's angles are worked with this value of pi, so that the hands'
// ends fall where they always have, a pixel short on the axes.
constexpr double kPi = 3.14159;
constexpr int kLabelWidth = 15;
constexpr int kLabelHeight = 12;
constexpr int kLabelPointSize = 8;

}  // namespace

void ClockFace::SetZoneOffset(const CTimeSpan& offset) {
    const LONG seconds = offset.GetTotalSeconds();
    m_offsetMinutes = seconds / 60 - kMinutesPerDay * (seconds / kSecondsPerDay);
}

void ClockFace::SetDial(POINT center, int radius) {
    m_dialCenter = center;
    m_dialRadius = radius;
}

ClockReading ClockFace::Reading() const {
    int time = (m_localMinutes + m_offsetMinutes) % kMinutesPerDay;
    if (time < 0) time += kMinutesPerDay;
    const int hour = time / 60;
    const int minute = time % 60;
    return {hour, minute, hour >= 12, minute, (hour % 12) * 5 + minute / 12};
}

void ClockFace::Draw(CDC* pDC) {
    TextElement::Draw(pDC);
    if (!pDC || !m_visible || m_dialRadius == 0) return;
    const POINT center{m_rect.left + m_dialCenter.x, m_rect.top + m_dialCenter.y};
    if (!PtInRect(&m_rect, center)) return;
    const ClockReading reading = Reading();
    DrawHand(*pDC, center, m_dialRadius, 1, reading.minuteHandPosition, m_minuteHandColor);
    DrawHand(*pDC, center, m_dialRadius / 2, 2, reading.hourHandPosition, m_hourHandColor);
    DrawLabel(*pDC, reading.pm);
}

void ClockFace::DrawLabel(CDC& dc, bool pm) {
    char label[8] = "";
    LoadString(GetProgramInstance(), pm ? IDS_PM : IDS_AM, label, sizeof label);
    SelectedTextFont font(dc, "Arial", kLabelPointSize, 0, m_pitchAndFamily, m_color);
    if (!font.IsSelected()) return;
    RECT box{m_rect.right - kLabelWidth, m_rect.bottom - kLabelHeight, m_rect.right, m_rect.bottom};
    dc.DrawText(label, &box, DT_SINGLELINE | DT_VCENTER);
}

POINT ClockFace::HandEnd(POINT center, int length, int position) {
    // Position 0 points up: screen y grows downward, so up is 1.5 pi.
    double angle = kPi * (position * (1.0 / 60) * 2 + 0.5 + 1.0);
    if (angle > 2 * kPi) angle -= 2 * kPi;
    if (angle < 0) angle += 2 * kPi;
    return {center.x + static_cast<LONG>(length * std::cos(angle)),
            center.y + static_cast<LONG>(length * std::sin(angle))};
}

void ClockFace::DrawHand(CDC& dc, POINT center, int length, int width, int position, COLORREF colour) {
    if (!dc.GetSafeHdc()) return;
    SelectedPen pen(dc, width, colour);
    if (!pen.IsSelected()) return;
    dc.MoveTo(center);
    dc.LineTo(HandEnd(center, length, position));
}
