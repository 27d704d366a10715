// An analogue clock over the "CLOCK" picture: the city's name as the text
// (left of the dial, smaller or on two lines when it is long),
// an hour and a minute hand on the dial and an "am" or "pm" label in the
// bottom-right corner. It keeps local time of day and the city's offset in
// minutes; what it shows is their sum on a 24-hour day.
#pragma once

#include "elements/text_element.h"

// The face of a clock at one time of day. Positions are on the dial's
// minute scale: 0 straight up, 15 to the right.
struct ClockReading {
    int hour;    // 0 to 23
    int minute;  // 0 to 59
    bool pm;
    int minuteHandPosition;
    int hourHandPosition;
};

class ClockFace : public TextElement {
public:
    ClockFace() = default;

    void Draw(CDC* pDC) override;

    void SetLocalTime(const CTime& time) { m_localMinutes = time.GetHour() * 60 + time.GetMinute(); }
    // The offset with whole days removed.
    void SetZoneOffset(const CTimeSpan& offset);
    // `center` is relative to the element's top-left corner; `radius` is the
    // minute hand's length, 0 for no hands at all.
    void SetDial(POINT center, int radius);
    void SetHourHandColor(COLORREF colour) { m_hourHandColor = colour; }
    void SetMinuteHandColor(COLORREF colour) { m_minuteHandColor = colour; }

    ClockReading Reading() const;

    // Where a hand of `length` pixels from `center` ends at `position`.
    static POINT HandEnd(POINT center, int length, int position);
    static void DrawHand(CDC& dc, POINT center, int length, int width, int position, COLORREF colour);

private:
    // The text rectangle left of the dial's face.
    RECT NameRoom() const;
    void DrawName(CDC& dc);
    void DrawLabel(CDC& dc, bool pm);

    COLORREF m_hourHandColor = 0;
    COLORREF m_minuteHandColor = 0;
    int m_localMinutes = 0;
    int m_offsetMinutes = 0;
    POINT m_dialCenter{};
    int m_dialRadius = 0;
};
