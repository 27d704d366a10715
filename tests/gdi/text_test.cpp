/*
 * Checks how GDI text calls choose fonts, measure strings and put pixels on a small canvas. FontOf
 * turns a face and point size into a LOGFONT, and Use realises it, selects it into a device
 * context and sets white transparent text, so a test measures or draws after Use. The fixture
 * starts from a black canvas with 10-point Arial and remembers what a context held before, which
 * TearDown puts back. Some drawing tests compare against a second canvas drawn by a simpler call,
 * so they hold no glyph shapes of their own.
 */
#include <cstring>

#include "canvas.h"
#include "platform/qt/font_engine.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

// Points to pixels at 96 pixels to the inch, rounded as MulDiv rounds.
int MulDivPoints(int points) { return (points * 96 + 36) / 72; }

// The height is negative, which asks GDI for the character height without internal leading: 10
// points give (960 + 36) / 72 = 13, so lfHeight is -13. Fields not set here stay zero.
LOGFONT FontOf(const char* face, int points, BYTE pitchAndFamily) {
    LOGFONT font{};
    font.lfHeight = -MulDivPoints(points);
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = pitchAndFamily;
    // Copying one byte less than the array leaves its last zero in place, so a name too long is
    // cut but still terminated.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

class TextTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        canvas.Fill(kBlack);
        Use(canvas.dc, FontOf("Arial", 10, 0x22));
    }
    void TearDown() override {
        for (const auto& [dc, previous] : selected) {
            // SelectObject hands back the font still in use, which may be deleted only once it is
            // out of the context.
            DeleteObject(SelectObject(dc, previous));
        }
    }
    void Use(HDC dc, const LOGFONT& font) {
        HGDIOBJ previous = SelectObject(dc, CreateFontIndirect(&font));
        // The first call for a context keeps the object it came with, for TearDown; a later call
        // gets back the font an earlier Use made, which nothing else owns.
        if (!selected.count(dc)) {
            selected[dc] = previous;
        } else {
            DeleteObject(previous);
        }
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
    }
    SIZE Extent(HDC dc, const char* text) {
        SIZE size{};
        GetTextExtentPoint(dc, text, int(std::strlen(text)), &size);
        return size;
    }
    std::string Face(HDC dc) {
        char face[LF_FACESIZE]{};
        GetTextFace(dc, LF_FACESIZE, face);
        return face;
    }

    Canvas canvas{120, 40};
    std::map<HDC, HGDIOBJ> selected;
};

struct FaceCase {
    const char* face;
    int points;
    // 0x22 is variable pitch with the swiss family and 0x12 variable pitch with the roman one.
    BYTE pitchAndFamily;
    const char* family;
};

std::string NameOfCase(const FaceCase& c) { return c.face + std::string(" ") + std::to_string(c.points); }

class FaceTest : public TextTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceTest, ResolvesToTheExpectedFamily) {
    const FaceCase face = GetParam();
    Use(canvas.dc, FontOf(face.face, face.points, face.pitchAndFamily));
    EXPECT_EQ(Face(canvas.dc), face.family)
        << "\"" << face.face << "\" must resolve to " << face.family << " (is fonts-liberation installed?)";
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest,
                         ::testing::Values(FaceCase{"Arial", 10, 0x22, "Liberation Sans"},
                                           FaceCase{"TimesNewRoman", 11, 0x12, "Liberation Serif"},
                                           FaceCase{"Times New Roman", 26, 0x12, "Liberation Serif"},
                                           FaceCase{"arial", 8, 0x22, "Liberation Sans"},
                                           // One family name of a face that has two.
                                           FaceCase{"MS Sans Serif", 8, 0, "DejaVu Sans Condensed"}),
                         testing_support::ByCaseName());

TEST_F(TextTest, UnknownFaceTakesTheGenericFamilyOfItsPitchAndFamily) {
    Use(canvas.dc, FontOf("No Such Face", 10, FIXED_PITCH | FF_MODERN));
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.dc, &metrics);
    // Despite its name, TMPF_FIXED_PITCH is set for variable pitch, so a monospaced font has it
    // clear.
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << Face(canvas.dc) << " should be monospaced";
    EXPECT_EQ(Extent(canvas.dc, "iiii").cx, Extent(canvas.dc, "MMMM").cx);

    Use(canvas.dc, FontOf("No Such Face", 10, VARIABLE_PITCH | FF_ROMAN));
    const std::string serif = Face(canvas.dc);
    Use(canvas.dc, FontOf("", 10, VARIABLE_PITCH | FF_ROMAN));
    EXPECT_EQ(Face(canvas.dc), serif);
    Use(canvas.dc, FontOf("No Such Face", 10, VARIABLE_PITCH | FF_SWISS));
    EXPECT_NE(Face(canvas.dc), serif);
}

struct MetricsCase {
    const char* face;
    int points;
    BYTE pitchAndFamily;
};

std::string NameOfCase(const MetricsCase& c) { return c.face + std::string(" ") + std::to_string(c.points); }

class MetricsTest : public TextTest, public ::testing::WithParamInterface<MetricsCase> {};

// The limits scale with the size asked for. At 10 points the character height is 13, so the cell
// must be 13 to 19 pixels high, the internal leading is whatever exceeds 13, and the average width
// must be above 3.
TEST_P(MetricsTest, AreConsistentWithTheCharacterHeightAskedFor) {
    const MetricsCase face = GetParam();
    const int characterHeight = MulDivPoints(face.points);
    Use(canvas.dc, FontOf(face.face, face.points, face.pitchAndFamily));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - characterHeight);
    EXPECT_GT(metrics.tmAscent, metrics.tmDescent);
    EXPECT_GT(metrics.tmDescent, 0);
    EXPECT_GE(metrics.tmHeight, characterHeight);
    EXPECT_LE(metrics.tmHeight, characterHeight * 3 / 2);
    EXPECT_GT(metrics.tmAveCharWidth, characterHeight / 4);
    EXPECT_LT(metrics.tmAveCharWidth, metrics.tmMaxCharWidth);
    EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
    // The high four bits hold the family; the low ones describe the font found and may differ from
    // the request.
    EXPECT_EQ(metrics.tmPitchAndFamily & 0xF0, face.pitchAndFamily & 0xF0);
    EXPECT_NE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "variable pitch";

    const SIZE one = Extent(canvas.dc, "W");
    const SIZE word = Extent(canvas.dc, "Wellington");
    EXPECT_EQ(word.cy, metrics.tmHeight);
    EXPECT_GT(word.cx, 4 * one.cx);
    EXPECT_EQ(GetTextExtent(canvas.dc, "Wellington", 10), DWORD(MAKELONG(word.cx, word.cy)));
    EXPECT_EQ(GetTextExtent(canvas.dc, "Wellington", 1), DWORD(MAKELONG(one.cx, one.cy)));
}

INSTANTIATE_TEST_SUITE_P(SaverFonts, MetricsTest,
                         ::testing::Values(MetricsCase{"Arial", 10, 0x22}, MetricsCase{"Arial", 8, 0x22},
                                           MetricsCase{"TimesNewRoman", 11, 0x12},
                                           MetricsCase{"TimesNewRoman", 26, 0x12}),
                         testing_support::ByCaseName());

TEST_F(TextTest, PositiveHeightAsksForTheCellHeight) {
    LOGFONT font = FontOf("Arial", 10, 0x22);
    // A positive height covers the whole cell, internal leading included. The result may fall up
    // to two pixels short of 20 but not exceed it.
    font.lfHeight = 20;
    Use(canvas.dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.dc, &metrics);
    EXPECT_LE(metrics.tmHeight, 20);
    EXPECT_GE(metrics.tmHeight, 18);
}

TEST_F(TextTest, RealisingTheSameFontAgainReusesIt) {
    const LOGFONT font = FontOf("Arial", 10, 0x22);
    EXPECT_EQ(&platform::qt::RealiseFont(font), &platform::qt::RealiseFont(font));
}

TEST_F(TextTest, AnsiTextIsWindows1252) {
    EXPECT_EQ(platform::qt::AnsiToUtf16("C\xF4te"), u"C\u00F4te");
    // Bytes 0x80 to 0x9F are where Windows-1252 departs from Latin-1: these three are the euro
    // sign, the right quotation mark and Y with diaeresis, which a plain widening would turn into
    // control characters.
    EXPECT_EQ(platform::qt::AnsiToUtf16("\x80\x92\x9F"), u"\u20AC\u2019\u0178");
}

TEST_F(TextTest, TransparentTextDrawsOnlyGlyphsInsideItsCell) {
    canvas.Fill(kBlue);
    ASSERT_TRUE(TextOut(canvas.dc, 5, 3, "Hello", 5));
    const SIZE cell = Extent(canvas.dc, "Hello");
    const RECT ink = canvas.InkBounds(kBlue);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 3);
    EXPECT_LE(ink.right, 5 + cell.cx);
    EXPECT_LE(ink.bottom, 3 + cell.cy);
    for (uint32_t pixel : canvas.Surface().Pixels()) {
        ASSERT_TRUE(pixel == kBlue || pixel == kWhite) << "antialiased pixel " << std::hex << pixel;
    }
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, RGB(255, 0, 0));
    TextOut(canvas.dc, 5, 3, "Hello", 5);
    const SIZE cell = Extent(canvas.dc, "Hello");
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{5, 3, 5 + cell.cx, 3 + cell.cy}));
    EXPECT_EQ(canvas.At(5, 3), kRed);
}

struct AlignmentCase {
    UINT format;
    const char* name;
};

class DrawTextTest : public TextTest, public ::testing::WithParamInterface<AlignmentCase> {};

// DrawText puts its single line where TextOut at the aligned position would.
TEST_P(DrawTextTest, PlacesTheLineAsItsFormatSays) {
    const UINT format = GetParam().format;
    RECT rect{10, 4, 110, 36};
    const SIZE size = Extent(canvas.dc, "Lisbon");
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.dc, &metrics);
    EXPECT_EQ(DrawText(canvas.dc, "Lisbon", -1, &rect, format), metrics.tmHeight);

    // Left and top are zero flags that can't be tested for, so they are what remains. Centring
    // halves the free space and drops the odd pixel: a text 37 wide starts at 10 + 63 / 2 = 41.
    const int x = (format & DT_CENTER) ? 10 + (100 - size.cx) / 2 : (format & DT_RIGHT) ? 110 - size.cx : 10;
    const int y = (format & DT_VCENTER) ? 4 + (32 - size.cy) / 2 : (format & DT_BOTTOM) ? 36 - size.cy : 4;
    Canvas expected(120, 40);
    expected.Fill(kBlack);
    Use(expected.dc, FontOf("Arial", 10, 0x22));
    TextOut(expected.dc, x, y, "Lisbon", 6);
    EXPECT_EQ(canvas.Surface().Pixels(), expected.Surface().Pixels());
    // Two blank canvases would compare equal too, so something must have been drawn.
    EXPECT_NE(canvas.InkBounds(kBlack).right, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DrawTextTest,
    ::testing::Values(AlignmentCase{DT_SINGLELINE, "top left"},
                      AlignmentCase{DT_SINGLELINE | DT_VCENTER, "left, centred vertically"},
                      AlignmentCase{DT_SINGLELINE | DT_VCENTER | DT_CENTER, "centred"},
                      AlignmentCase{DT_SINGLELINE | DT_VCENTER | DT_RIGHT, "right, centred vertically"},
                      AlignmentCase{DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, "bottom right"}),
    testing_support::ByCaseName());

TEST_F(TextTest, DrawTextIsClippedToItsRectangleUnlessAskedNotTo) {
    // At 20 by 6 pixels the rectangle is smaller than the text both ways, and centring pushes the
    // line past the top as well as the bottom, so clipping is needed at both.
    RECT rect{10, 10, 30, 16};
    DrawText(canvas.dc, "Wellington", -1, &rect, DT_SINGLELINE | DT_VCENTER);
    const RECT ink = canvas.InkBounds(kBlack);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 30);
    EXPECT_LE(ink.bottom, 16);

    canvas.Fill(kBlack);
    DrawText(canvas.dc, "Wellington", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    EXPECT_GT(canvas.InkBounds(kBlack).right, 30);
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing) {
    RECT rect{10, 10, 11, 11};
    const SIZE size = Extent(canvas.dc, "Tokyo");
    EXPECT_EQ(DrawText(canvas.dc, "Tokyo", 5, &rect, DT_SINGLELINE | DT_CALCRECT), size.cy);
    EXPECT_EQ(rect, (RECT{10, 10, 10 + size.cx, 10 + size.cy}));
    EXPECT_EQ(canvas.InkBounds(kBlack).right, 0);

    RECT twoLines{0, 0, 0, 0};
    // Without DT_SINGLELINE the carriage return and line feed count together as one break, giving
    // two lines and not three.
    EXPECT_EQ(DrawText(canvas.dc, "Tokyo\r\nOsaka", -1, &twoLines, DT_CALCRECT), 2 * size.cy);
}

TEST_F(TextTest, AmpersandMarksAnUnderlinedMnemonic) {
    RECT rect{0, 0, 120, 40};
    // A doubled ampersand stands for one literal ampersand, so it must match "a&b" drawn with
    // prefixes off.
    DrawText(canvas.dc, "a&&b", -1, &rect, DT_SINGLELINE);
    Canvas plain(120, 40);
    plain.Fill(kBlack);
    Use(plain.dc, FontOf("Arial", 10, 0x22));
    DrawText(plain.dc, "a&b", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(canvas.Surface().Pixels(), plain.Surface().Pixels());

    canvas.Fill(kBlack);
    DrawText(canvas.dc, "&Ok", -1, &rect, DT_SINGLELINE);
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.dc, &metrics);
    // The rectangle starts at 0, so the baseline is at tmAscent; the underline lies one row below
    // that and spans the advance width of the O.
    const int underline = metrics.tmAscent + 1;
    const int oWidth = Extent(canvas.dc, "O").cx;
    for (int x = 0; x < oWidth; ++x) {
        EXPECT_EQ(canvas.At(x, underline), kWhite) << x;
    }
}

}  // namespace
}  // namespace gdi_test
