/*
 * Checks the string, time, time span and rectangle classes of platform/afx by their visible
 * results. String slices and rectangle pairs are tables: each row carries its expected result and
 * one parameterised body compares them. The calendar tests share a fixture that sets a fixed time
 * zone rule before each test and puts the old one back after it, so their hours do not depend on
 * the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/afx/afxcore.h"
#include "support/case_names.h"

namespace {

TEST(CString, ExplicitLengthKeepsEmbeddedNuls) {
    // The NULs stand at 2 and 3, so a length found by strlen would be 2 and lose the 'c' at 4.
    const char padded[] = {'a', 'b', '\0', '\0', 'c'};
    CString text(padded, 5);
    EXPECT_EQ(text.GetLength(), 5);
    EXPECT_EQ(text[4], 'c');
    EXPECT_STREQ(text, "ab");  // as a C string it ends at the first NUL
    EXPECT_TRUE(text == "ab");
}

// A resource copied into a buffer of its exact size keeps that size.
TEST(CString, BufferOfSetLengthTakesRawBytes) {
    CString text;
    // The length is 6 from this call on. ReleaseBuffer is not called, as its search for a NUL
    // would cut the text to 1.
    char* buffer = text.GetBufferSetLength(6);
    std::memcpy(buffer, "x\0\0\0\0\0", 6);
    EXPECT_EQ(text.GetLength(), 6);
}

TEST(CString, ReleaseBufferFindsTheEndOrTakesTheGivenLength) {
    CString text("old text");
    // The length is open after GetBuffer until ReleaseBuffer settles it, here from the NUL that
    // strcpy put after three characters.
    std::strcpy(text.GetBuffer(99), "new");
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_STREQ(text, "new");
    // No NUL is copied here, so the length has to be given: 4 of the ten digits stay.
    std::memcpy(text.GetBuffer(10), "0123456789", 10);
    text.ReleaseBuffer(4);
    EXPECT_STREQ(text, "0123");
    text.GetBuffer(2);
    text.ReleaseBuffer();
    EXPECT_STREQ(text, "0123");  // a smaller request keeps the text
}

TEST(CString, FormatReadsLongAsThirtyTwoBits) {
    CString text;
    // The C library of 64-bit Linux reads 64 bits for %ld, while a LONG has 32; a negative value
    // shows whether the sign survives.
    const LONG offset = -12600;
    text.Format("%s %ld %02d/%02d/%04d", "zone", offset, 1, 2, 1999);
    EXPECT_STREQ(text, "zone -12600 01/02/1999");
    // Long enough that a result cut to a fixed buffer would show in the length.
    text.Format("%s", std::string(5000, 'y').c_str());
    EXPECT_EQ(text.GetLength(), 5000);
}

// The slice is taken while the table of values is built; the test body only compares.
struct Slice {
    const char* name;
    CString result;
    const char* expected;
};

class CStringSlice : public testing::TestWithParam<Slice> {};

TEST_P(CStringSlice, ClampsToTheText) { EXPECT_STREQ(GetParam().result, GetParam().expected); }

const CString kCity("New York");

// Positions and counts are clamped to the eight characters: Mid(-3, 3) starts at 0 and still takes
// three, and Mid(20) starts past the end and is empty.
INSTANTIATE_TEST_SUITE_P(
    Slices, CStringSlice,
    testing::Values(Slice{"Left", kCity.Left(3), "New"}, Slice{"LeftTooMany", kCity.Left(99), "New York"},
                    Slice{"LeftNegative", kCity.Left(-1), ""}, Slice{"Mid", kCity.Mid(4), "York"},
                    Slice{"MidCount", kCity.Mid(1, 2), "ew"}, Slice{"MidPastEnd", kCity.Mid(20), ""},
                    Slice{"MidNegative", kCity.Mid(-3, 3), "New"},
                    Slice{"Right", kCity.Right(4), "York"},
                    Slice{"RightTooMany", kCity.Right(50), "New York"}),
    testing_support::ByCaseName());

TEST(CString, SearchesComparesAndChangesCase) {
    CString command("\"C:\\APPS\\VIEWER.EXE\" -nohome");
    EXPECT_EQ(command.Find(".EXE"), 15);
    EXPECT_EQ(command.Find('"'), 0);
    EXPECT_EQ(command.Find("missing"), -1);
    // strchr would find the terminating NUL; Find must not take it for a part of the text.
    EXPECT_EQ(command.Find('\0'), -1);
    // 0xF4 and 0xD4 are the small and capital o with circumflex in Windows-1252, so case mapping
    // has to reach beyond ASCII.
    CString name("c\xF4te");
    name.MakeUpper();
    EXPECT_STREQ(name, "C\xD4TE");
    EXPECT_EQ(name.CompareNoCase("c\xF4te"), 0);
    EXPECT_LT(CString("NONE").Compare("none"), 0);
    EXPECT_TRUE(CString("a") + "b" + 'c' == "abc");
    EXPECT_TRUE(CString("abc") != "abd");
    CString text("x");
    // Index 5 lies outside the one-character text: nothing written there may be read back.
    text.SetAt(5, 'y');
    EXPECT_EQ(text.GetAt(5), '\0');
}

// Local time through the C library, with TZ set to a rule of its own.
class LocalTime : public testing::Test {
protected:
    void SetUp() override {
        // The text is copied because setenv may invalidate what getenv returned, and m_hadZone
        // tells an unset TZ from an empty one.
        const char* zone = std::getenv("TZ");
        m_savedZone = zone ? zone : "";
        m_hadZone = zone != nullptr;
        // Summer time starts on the last Sunday of March at 01:00, which in 1999 is the 28th.
        setenv("TZ", "GMT0BST,M3.5.0/1,M10.5.0", 1);  // the British rule
        tzset();
    }
    void TearDown() override {
        if (m_hadZone)
            setenv("TZ", m_savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library has to be told again, or it could keep the test's rule for later tests.
        tzset();
    }

private:
    std::string m_savedZone;
    bool m_hadZone = false;
};

TEST_F(LocalTime, FieldsAndFormatInTheCLocale) {
    CTime day(1999, 2, 1, 14, 30, 5);
    EXPECT_EQ(day.GetYear(), 1999);
    EXPECT_EQ(day.GetMonth(), 2);
    EXPECT_EQ(day.GetDay(), 1);
    EXPECT_EQ(day.GetHour(), 14);
    EXPECT_EQ(day.GetMinute(), 30);
    EXPECT_EQ(day.GetSecond(), 5);
    // Days count from 1 for Sunday, one more than tm_wday.
    EXPECT_EQ(day.GetDayOfWeek(), 2);  // Monday
    EXPECT_STREQ(day.Format("%A %B"), "Monday February");
    EXPECT_STREQ(day.Format("%Y"), "1999");
}

// Adding a span adds seconds, so it crosses a change of the clocks unchanged.
TEST_F(LocalTime, ArithmeticAcrossDaylightSavingIsPlainSeconds) {
    CTime beforeChange(1999, 3, 28, 0, 30, 0);
    // 00:30 GMT and 3600 seconds make 01:30 GMT, which the clocks show as 02:30.
    CTime afterChange = beforeChange + CTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(afterChange.GetHour(), 2);  // 01:00 did not happen that night
    EXPECT_EQ((afterChange - beforeChange).GetTotalSeconds(), 3600);
    CTimeSpan day = CTime(1999, 3, 29, 12, 0, 0) - CTime(1999, 3, 28, 12, 0, 0);
    EXPECT_EQ(day.GetTotalHours(), 24);
    // From noon to noon across the change is 23 hours; the pair above lies wholly after it and has
    // 24.
    CTimeSpan shortDay = CTime(1999, 3, 28, 12, 0, 0) - CTime(1999, 3, 27, 12, 0, 0);
    EXPECT_EQ(shortDay.GetTotalHours(), 23);
    EXPECT_LT(beforeChange, afterChange);
    EXPECT_EQ(afterChange - CTimeSpan(3600), beforeChange);
}

TEST(CTimeSpan, SplitsSignedSeconds) {
    // -3 × 3600 - 30 × 60 = -12600, and each part split off again keeps the minus sign.
    CTimeSpan newfoundland(0, -3, -30, 0);
    EXPECT_EQ(newfoundland.GetTotalSeconds(), -12600);
    EXPECT_EQ(newfoundland.GetHours(), -3);
    EXPECT_EQ(newfoundland.GetMinutes(), -30);
    EXPECT_EQ((-newfoundland).GetTotalSeconds(), 12600);
    CTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    // Five seconds less leaves 2 days, 3 hours and 4 minutes exactly, 3064 minutes.
    EXPECT_EQ((span - CTimeSpan(5)).GetTotalMinutes(), 2 * 1440 + 3 * 60 + 4);
}

struct RectCase {
    const char* name;
    CRect a;
    CRect b;
    CRect intersection;
    CRect bounds;
};

class RectArithmetic : public testing::TestWithParam<RectCase> {};

TEST_P(RectArithmetic, IntersectsAndUnites) {
    const RectCase& c = GetParam();
    CRect overlap;
    // The call returns false exactly when the expected rectangle is empty, and the result is
    // compared in that case too.
    EXPECT_EQ(overlap.IntersectRect(c.a, c.b), !c.intersection.IsRectEmpty());
    EXPECT_TRUE(overlap == c.intersection);
    CRect bounds;
    EXPECT_EQ(bounds.UnionRect(c.a, c.b), !c.bounds.IsRectEmpty());
    EXPECT_TRUE(bounds == c.bounds);
}

// Touching rectangles share only x = 10, which is outside the first, so they do not intersect. An
// empty rectangle adds nothing to a union: {3, 3, 3, 9} has no width and leaves {5, 5, 6, 6} as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RectArithmetic,
    testing::Values(RectCase{"Overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
                    RectCase{"Touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},
                    RectCase{"OneEmpty", {3, 3, 3, 9}, {5, 5, 6, 6}, {}, {5, 5, 6, 6}},
                    RectCase{"BothEmpty", {1, 1, 1, 1}, {2, 2, 2, 5}, {}, {}}),
    testing_support::ByCaseName());

TEST(CRect, EdgesAndMoves) {
    CRect globe(100, 50, 412, 362);
    EXPECT_EQ(globe.Width(), 312);
    EXPECT_TRUE(globe.PtInRect(CPoint(100, 50)));
    EXPECT_FALSE(globe.PtInRect(CPoint(412, 100)));  // the right edge is outside
    EXPECT_FALSE(globe.PtInRect(CPoint(200, 362)));
    globe.OffsetRect(-100, -50);
    EXPECT_TRUE(globe == CRect(0, 0, 312, 312));
    // Each side moves outwards, by 1 across and 2 down, so the width grows by 2 and the height by
    // 4.
    globe.InflateRect(1, 2);
    EXPECT_TRUE(globe == CRect(-1, -2, 313, 314));
    EXPECT_TRUE(globe.TopLeft() == CPoint(-1, -2));
    EXPECT_TRUE(CPoint(5, 5) - CPoint(2, 1) == CSize(3, 4));
}

}  // namespace
