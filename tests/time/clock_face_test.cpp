// What a clock shows for a local time and an offset, where its hands end,
// and what it draws.
#include "time/clock_face.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/element_canvas.h"
#include "support/case_names.h"

namespace {

// Feeds a ClockFace fixed local times and offsets and checks the reading, the end points of the
// hands and the pixels it draws. ReadingAt sets time and offset before it asks for the reading,
// while the drawing tests share a fixture whose face stands at three o'clock before a black
// canvas. The hands and the label have different colours, so a single pixel tells which of them
// was drawn there last.
ClockReading ReadingAt(int hour, int minute, LONG offsetSeconds) {
    ClockFace face;
    face.SetLocalTime(CTime(1999, 7, 1, hour, minute, 0));
    face.SetZoneOffset(CTimeSpan(offsetSeconds));
    return face.Reading();
}

struct ReadingCase {
    int hour, minute;
    LONG offsetSeconds;
    ClockReading expected;
};

std::ostream& operator<<(std::ostream& out, const ReadingCase& c) {
    return out << c.hour << ":" << c.minute << " plus " << c.offsetSeconds << " s";
}

class ClockReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ClockReadingTest, ShowsLocalTimePlusOffsetOnATwelveHourDial) {
    const ReadingCase& c = GetParam();
    const ClockReading r = ReadingAt(c.hour, c.minute, c.offsetSeconds);
    // The hour stays on the 24-hour scale, 22 for ten in the evening; the twelve-hour dial shows
    // in the hand position, which is 50 for 22:00.
    EXPECT_EQ(r.hour, c.expected.hour);
    EXPECT_EQ(r.minute, c.expected.minute);
    EXPECT_EQ(r.pm, c.expected.pm);
    EXPECT_EQ(r.minuteHandPosition, c.expected.minuteHandPosition);
    // The expected positions count sixty to a turn: five for each hour past twelve and one more
    // for every twelve full minutes. 21:30 gives 9 * 5 + 30 / 12 = 47.
    EXPECT_EQ(r.hourHandPosition, c.expected.hourHandPosition);
}

// Offsets lose their odd seconds towards zero: -119 seconds counts as -1 minute, so noon becomes
// 11:59 and not 11:58.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockReadingTest,
    ::testing::Values(
        // Past midnight: the hour hand just past 12, the minute hand straight down.
        ReadingCase{23, 30, 3600, {0, 30, false, 30, 2}},
        // Back over midnight into the evening before.
        ReadingCase{3, 0, -300 * 60, {22, 0, true, 0, 50}}, ReadingCase{22, 30, -3600, {21, 30, true, 30, 47}},
        ReadingCase{12, 0, 0, {12, 0, true, 0, 0}}, ReadingCase{0, 0, 0, {0, 0, false, 0, 0}},
        ReadingCase{11, 59, 0, {11, 59, false, 59, 59}},
        // Whole days come off the offset: 25 hours ahead is one hour ahead.
        ReadingCase{12, 0, 90000, {13, 0, true, 0, 5}}, ReadingCase{12, 0, -90000, {11, 0, false, 0, 55}},
        // Seconds short of a minute do not count.
        ReadingCase{12, 0, 119, {12, 1, true, 1, 0}}, ReadingCase{12, 0, -119, {11, 59, false, 59, 59}}),
    testing_support::ByCaseName());

struct HandEndCase {
    int position;
    // Distances from the centre for a hand of length 20. y grows downwards, so position 0 at the
    // top has a negative y.
    POINT length20;
    POINT length10;
};

std::ostream& operator<<(std::ostream& out, const HandEndCase& c) { return out << "position " << c.position; }

class HandEndTest : public ::testing::TestWithParam<HandEndCase> {};

TEST_P(HandEndTest, EndsFallShortOnTheAxes) {
    const HandEndCase& c = GetParam();
    const POINT center{130, 29};
    const POINT long20 = ClockFace::HandEnd(center, 20, c.position);
    const POINT short10 = ClockFace::HandEnd(center, 10, c.position);
    EXPECT_EQ(long20.x - center.x, c.length20.x);
    EXPECT_EQ(long20.y - center.y, c.length20.y);
    EXPECT_EQ(short10.x - center.x, c.length10.x);
    EXPECT_EQ(short10.y - center.y, c.length10.y);
}

// Opposite positions mirror through the centre, but the table is not symmetric across the axes: 5
// ends at 9, -17 and 35 at -9, 17, while 25 ends at 10, 17.
INSTANTIATE_TEST_SUITE_P(
    Dial, HandEndTest,
    ::testing::Values(HandEndCase{0, {0, -19}, {0, -9}}, HandEndCase{5, {9, -17}, {4, -8}},
                      HandEndCase{10, {17, -10}, {8, -5}}, HandEndCase{15, {19, 0}, {9, 0}},
                      HandEndCase{20, {17, 9}, {8, 4}}, HandEndCase{25, {10, 17}, {5, 8}},
                      HandEndCase{30, {0, 19}, {0, 9}}, HandEndCase{35, {-9, 17}, {-4, 8}},
                      HandEndCase{40, {-17, 10}, {-8, 5}}, HandEndCase{45, {-19, 0}, {-9, 0}},
                      HandEndCase{50, {-17, -9}, {-8, -4}}, HandEndCase{55, {-10, -17}, {-5, -8}},
                      // Positions beyond the dial wrap.
                      HandEndCase{60, {0, -19}, {0, -9}}, HandEndCase{75, {19, 0}, {9, 0}},
                      HandEndCase{-15, {-19, 0}, {-9, 0}}),
    testing_support::ByCaseName());

constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kHourHand = RGB(255, 0, 0);
constexpr COLORREF kMinuteHand = RGB(0, 255, 0);
constexpr COLORREF kLabel = RGB(255, 255, 255);
constexpr RECT kLabelBox{145, 48, 160, 60};

// Right and bottom are outside the area, as in Windows rectangles: the label box covers x 145 to
// 159 and y 48 to 59.
bool HasColour(ElementCanvas& canvas, const RECT& area, COLORREF colour) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, y) == colour) return true;
    return false;
}

// As the saver's clocks: 10-point Arial, 8 pixels in.
void SetTextStyle(ClockFace& face) {
    face.SetFontName("Arial");
    face.SetPointSize(10);
    face.SetPitchAndFamily(VARIABLE_PITCH | FF_SWISS);
    face.SetMargin(8);
}

class ClockDrawTest : public ::testing::Test {
protected:
    ClockDrawTest() {
        m_face.SetRect({0, 0, 160, 60});
        m_face.SetDial({130, 29}, 20);
        m_face.SetHourHandColor(kHourHand);
        m_face.SetMinuteHandColor(kMinuteHand);
        m_face.SetColor(kLabel);
        m_face.SetLocalTime(CTime(1999, 7, 1, 3, 0, 0));
    }

    ElementCanvas m_canvas{160, 60, kBackground};
    ClockFace m_face;
};

TEST_F(ClockDrawTest, DrawsBothHandsAndTheLabel) {
    m_face.Draw(m_canvas.dc());
    // Three o'clock: the minute hand up, the hour hand to the right, over it at the centre.
    EXPECT_EQ(m_canvas.Pixel(130, 15), kMinuteHand);
    EXPECT_EQ(m_canvas.Pixel(135, 29), kHourHand);
    EXPECT_EQ(m_canvas.Pixel(130, 29), kHourHand);
    // Two pixels below the centre nothing is drawn: the minute hand has no tail on its far side.
    EXPECT_EQ(m_canvas.Pixel(130, 31), kBackground);
    EXPECT_TRUE(HasColour(m_canvas, kLabelBox, kLabel));
    // The fixture sets no name, so the label's colour must not occur left of the label box.
    EXPECT_FALSE(HasColour(m_canvas, {0, 0, 145, 60}, kLabel));
}

TEST_F(ClockDrawTest, LabelTurnsToPmAtNoon) {
    m_face.Draw(m_canvas.dc());
    // A fresh canvas keeps the morning picture intact for the comparison.
    ElementCanvas afternoon(160, 60, kBackground);
    m_face.SetLocalTime(CTime(1999, 7, 1, 15, 0, 0));
    m_face.Draw(afternoon.dc());
    EXPECT_EQ(afternoon.Pixel(135, 29), kHourHand);
    // At 3:00 and 15:00 both hands point the same way, so a difference between the pictures comes
    // from the label.
    EXPECT_NE(m_canvas.FirstDifference(afternoon), "");
}

TEST_F(ClockDrawTest, NoHandsOrLabelWithoutADial) {
    m_face.SetDial({130, 29}, 0);
    m_face.Draw(m_canvas.dc());
    EXPECT_TRUE(m_canvas.IsFilled({0, 0, 160, 60}, kBackground));
}

TEST_F(ClockDrawTest, NoHandsOrLabelWhenTheCentreLeavesTheRectangle) {
    // The right edge is outside.
    m_face.SetDial({160, 29}, 20);
    m_face.Draw(m_canvas.dc());
    EXPECT_TRUE(m_canvas.IsFilled({0, 0, 160, 60}, kBackground));
}

TEST_F(ClockDrawTest, HiddenClockDrawsNothing) {
    // Grey rather than kBackground, so that even a black fill of the rectangle would show.
    ElementCanvas grey(160, 60, RGB(90, 90, 90));
    m_face.SetVisible(FALSE);
    m_face.Draw(grey.dc());
    EXPECT_TRUE(grey.IsFilled({0, 0, 160, 60}, RGB(90, 90, 90)));
}

// Every pixel the name draws lies left of the dial's face (radius 23 round
// the centre): a long name is drawn smaller, or on two lines.
class LongNameTest : public ClockDrawTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LongNameTest, StaysOffTheDial) {
    SetTextStyle(m_face);
    m_face.SetText(GetParam());
    // Hands in the background's colour do not count as drawn pixels. That leaves the name and the
    // label, and the loop skips the label's box.
    m_face.SetHourHandColor(kBackground);
    m_face.SetMinuteHandColor(kBackground);
    m_face.Draw(m_canvas.dc());
    int drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x) {
            if (m_canvas.Pixel(x, y) == kBackground || PtInRect(&kLabelBox, POINT{x, y})) continue;
            ++drawn;
            const int dx = x - 130, dy = y - 29;
            // Comparing squares spares a root: a pixel at 106,29 passes with 576, and one at
            // 107,29 fails because it has exactly 529.
            EXPECT_GT(dx * dx + dy * dy, 23 * 23) << GetParam() << " at " << x << "," << y;
        }
    // Without this, a face that drew no name at all would pass.
    EXPECT_GT(drawn, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Names, LongNameTest,
                         ::testing::Values("Tokyo", "Rio de Janeiro", "Ho Chi Minh City", "Dar es Salaam",
                                           "Port-au-Prince", "Llanfairpwllgwyngyll", "Santa Cruz de la Sierra Grande"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             // GoogleTest takes letters, digits and underscores in a parameter's
                             // name, so Port-au-Prince becomes PortauPrince. The cast keeps
                             // negative char values from isalnum, which is undefined for them.
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(ClockHand, ContextWithoutADeviceIsLeftAlone) {
    CDC none;
    // The context holds no device handle, and drawing on it must neither fail nor give it one.
    ClockFace::DrawHand(none, {10, 10}, 20, 1, 0, kHourHand);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
}

}  // namespace
