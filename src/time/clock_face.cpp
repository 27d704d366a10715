#include "time/clock_face.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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
// The dial's face reaches this far beyond the minute hand's end, and the
// name keeps this gap from it.
constexpr int kFaceBeyondHands = 3;
constexpr int kNameGap = 2;
// A name too wide for its room is drawn smaller, down to this size; wider
// still, it takes two lines.
constexpr int kSmallestNamePointSize = 7;

// The two halves of a name split at the blank that makes the longer of
// them shortest; the name itself and nothing when it has no blank.
std::pair<CString, CString> SplitInTwo(CDC& dc, const CString& name) {
    const std::string text(name);
    std::pair<CString, CString> best{name, CString()};
    LONG widest = dc.GetTextExtent(name, name.GetLength()).cx;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const CString first(text.substr(0, at).c_str()), second(text.substr(at + 1).c_str());
        const LONG wider = std::max(dc.GetTextExtent(first, first.GetLength()).cx,
                                    dc.GetTextExtent(second, second.GetLength()).cx);
        if (wider < widest) {
            best = {first, second};
            widest = wider;
        }
    }
    return best;
}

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
    DisplayElement::Draw(pDC);
    if (!pDC || !m_visible) return;
    DrawName(*pDC);
    if (m_dialRadius == 0) return;
    const POINT center{m_rect.left + m_dialCenter.x, m_rect.top + m_dialCenter.y};
    if (!PtInRect(&m_rect, center)) return;
    const ClockReading reading = Reading();
    DrawHand(*pDC, center, m_dialRadius, 1, reading.minuteHandPosition, m_minuteHandColor);
    DrawHand(*pDC, center, m_dialRadius / 2, 2, reading.hourHandPosition, m_hourHandColor);
    DrawLabel(*pDC, reading.pm);
}

RECT ClockFace::NameRoom() const {
    RECT room = TextRect();
    if (m_dialRadius > 0)
        room.right = std::min(room.right, m_rect.left + m_dialCenter.x - m_dialRadius - kFaceBeyondHands - kNameGap);
    return room;
}

// The city's name in the room left of the dial, never over it: in a
// smaller size of the same face when it is too wide, on two lines when
// even the smallest size is.
void ClockFace::DrawName(CDC& dc) {
    if (m_text.IsEmpty()) return;
    RECT room = NameRoom();
    const LONG width = room.right - room.left;
    for (int size = m_pointSize; size >= std::min(m_pointSize, kSmallestNamePointSize); --size) {
        SelectedTextFont font(dc, m_fontName, size, m_bold, m_pitchAndFamily, m_color);
        if (!font.IsSelected()) return;
        const bool fits = dc.GetTextExtent(m_text, m_text.GetLength()).cx <= width;
        if (!fits && size > kSmallestNamePointSize) continue;
        const auto [first, second] = fits ? std::pair{m_text, CString()} : SplitInTwo(dc, m_text);
        const UINT format = DT_SINGLELINE | DT_VCENTER | HorizontalFormat();
        if (second.IsEmpty()) {
            dc.DrawText(first, first.GetLength(), &room, format);
            return;
        }
        const LONG middle = (room.top + room.bottom) / 2;
        const LONG line = dc.GetTextExtent(first, first.GetLength()).cy;
        RECT top{room.left, middle - line, room.right, middle}, bottom{room.left, middle, room.right, middle + line};
        dc.DrawText(first, first.GetLength(), &top, format);
        dc.DrawText(second, second.GetLength(), &bottom, format);
        return;
    }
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
