/*
 * Checks how fonts are made, where text and underline land, and what text elements leave behind in
 * a device context. The pixel tests draw an element on one canvas, let a TextPainter paint the
 * expected picture on another and compare the two. Underline positions are worked out from the
 * measured extent and metrics of the font, so they hold for whichever font the system supplies.
 * The last suite puts plain text, table and list through one and the same check by way of
 * factories.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "support/element_canvas.h"
#include "elements/table_element.h"
#include "elements/text_font.h"
#include "elements/text_list_element.h"
#include "text_painter.h"
#include "support/case_names.h"

namespace {

const COLORREF kCanvasColour = RGB(0, 0, 0);
const COLORREF kBackground = RGB(0, 0, 128);
const COLORREF kTextColour = RGB(255, 255, 0);
const COLORREF kUnderline = RGB(208, 0, 32);
const RECT kArea{20, 10, 180, 50};
constexpr int kMargin = 3;
// kArea less kMargin on each side: 20 + 3 = 23, 10 + 3 = 13, 180 - 3 = 177 and 50 - 3 = 47.
const RECT kTextArea{23, 13, 177, 47};
// No descenders, so that nothing of the text covers its underline.
constexpr const char* kName = "HIH Tl";

// ---- CreateTextFont --------------------------------------------------------

struct FontCase {
    const char* name;
    const char* face;
    int points;
    int bold;
    int pitchAndFamily;
    // Negative because GDI then takes the value as character height and not as cell height. 10
    // points give 13.33 and so -13, while 8 points give 10.67 and so -11.
    LONG height;
    LONG weight;
    // Just the low byte of pitchAndFamily is kept, so 0x1322 arrives as 0x22.
    BYTE pitchByte;
    // A logical font has room for 31 characters and a terminator, which is where the long name in
    // the table below is cut.
    const char* storedFace;

    friend void PrintTo(const FontCase& c, std::ostream* out) { *out << c.face << " " << c.points; }
};

class CreateTextFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(CreateTextFontTest, FillsTheLogicalFont) {
    const FontCase& c = GetParam();
    CFont font;
    ASSERT_TRUE(CreateTextFont(font, c.face, c.points, c.bold, c.pitchAndFamily));
    LOGFONT made{};
    // GetObject returns the number of bytes it stored, so this also guards the fields read below.
    ASSERT_EQ(font.GetObject(sizeof made, &made), static_cast<int>(sizeof made));
    EXPECT_EQ(made.lfHeight, c.height);
    EXPECT_EQ(made.lfWidth, 0);
    EXPECT_EQ(made.lfWeight, c.weight);
    EXPECT_EQ(made.lfItalic, 0);
    EXPECT_EQ(made.lfUnderline, 0);
    EXPECT_EQ(made.lfCharSet, 0);
    EXPECT_EQ(made.lfPitchAndFamily, c.pitchByte);
    EXPECT_STREQ(made.lfFaceName, c.storedFace);
}

// The canvas's text is in design pixels: a desktop scaled twice, whose
// screen has twice the pixels per inch, gives the same fonts.
TEST_P(CreateTextFontTest, KeepsItsDesignSizeOnAScaledDesktop) {
    const FontCase& c = GetParam();
    platform::display::ConfigureDesktopScale(2);
    CFont font;
    // The result is kept and asserted only after the scale has been set back. A failing ASSERT
    // leaves the test at once and would otherwise leave the scale of 2 to the tests that follow.
    const bool made = CreateTextFont(font, c.face, c.points, c.bold, c.pitchAndFamily);
    platform::display::ConfigureDesktopScale(0);
    ASSERT_TRUE(made);
    LOGFONT logFont{};
    ASSERT_EQ(font.GetObject(sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, c.height);
}

// The design canvas has 96 pixels per inch: heights are MulDiv(points, 96, 72), rounded.
INSTANTIATE_TEST_SUITE_P(
    Fonts, CreateTextFontTest,
    ::testing::Values(FontCase{"Arial10", "Arial", 10, 0, 0x22, -13, 400, 0x22, "Arial"},
                      FontCase{"Arial8", "Arial", 8, 0, 0x22, -11, 400, 0x22, "Arial"},
                      FontCase{"TimesNewRoman11", "TimesNewRoman", 11, 0, 0x12, -15, 400, 0x12, "TimesNewRoman"},
                      FontCase{"TimesNewRoman26", "TimesNewRoman", 26, 0, 0x12, -35, 400, 0x12, "TimesNewRoman"},
                      FontCase{"Bold", "Arial", 10, 1, 0x22, -13, 700, 0x22, "Arial"},
                      FontCase{"PitchKeepsItsLowByte", "Arial", 10, 0, 0x1322, -13, 400, 0x22, "Arial"},
                      FontCase{"LongFaceIsCut", "A face name of more than thirty-one characters", 10, 0, 0x22, -13,
                               400, 0x22, "A face name of more than thirty"}),
    testing_support::ByCaseName());

// ---- TextElement -----------------------------------------------------------

struct AlignmentCase {
    const char* name;
    int alignment;
    UINT format;  // what DrawText gets

    friend void PrintTo(const AlignmentCase& c, std::ostream* out) { *out << c.name; }
};

class TextElementTest : public ::testing::TestWithParam<AlignmentCase> {
protected:
    TextElementTest() {
        m_element.SetRect(kArea);
        m_element.SetMargin(kMargin);
        m_element.SetBackgroundColor(kBackground);
        m_element.SetColor(kTextColour);
        m_element.SetText(kName);
        m_element.SetAlignment(GetParam().alignment);
    }

    // Where the rules put the start of a text of that extent: its left edge,
    // and its top when it is centred vertically.
    static POINT AlignedStart(int alignment, SIZE extent, const RECT& r) {
        // For a text 16 pixels high in kTextArea this gives 13 + (47 - 16 - 13) / 2 = 22.
        const LONG middle = r.top + (r.bottom - extent.cy - r.top) / 2;
        switch (alignment) {
        case AlignLeft: return {r.left, middle};
        case AlignRight: return {r.right - extent.cx, middle};
        // For a text 40 pixels wide in kTextArea this gives 23 + (177 - 40 - 23) / 2 = 80.
        case AlignCenter: return {r.left + (r.right - extent.cx - r.left) / 2, middle};
        // The alignment 7 ends up here: its underline is expected to be measured from the top of
        // the rectangle, although its DrawText format is the same as for left alignment.
        default: return {r.left, r.top};
        }
    }

    ElementCanvas m_canvas{200, 60, kCanvasColour};
    ElementCanvas m_expected{200, 60, kCanvasColour};
    TextElement m_element;
};

TEST_P(TextElementTest, DrawsTheTextCentredVerticallyInTheInsetRectangle) {
    m_element.Draw(m_canvas.dc());

    // The element is never given a font, so the comparison also fixes its defaults to these
    // values.
    TextPainter painter(m_expected, "Arial", 10, 0x22);
    painter.Fill(kArea, kBackground);
    painter.DrawText(kName, kTextArea, GetParam().format, kTextColour);
    EXPECT_EQ(m_canvas.FirstDifference(m_expected), "");
}

TEST_P(TextElementTest, UnderlinesHalfTheDescentBelowTheBaseline) {
    m_element.SetUnderlined(TRUE);
    m_element.SetUnderlineColor(kUnderline);
    m_element.Draw(m_canvas.dc());

    TextPainter painter(m_expected, "Arial", 10, 0x22);
    const SIZE extent = painter.Extent(kName);
    const TEXTMETRIC metrics = painter.Metrics();
    const POINT start = AlignedStart(GetParam().alignment, extent, kTextArea);
    const LONG lineY = start.y + metrics.tmAscent + metrics.tmDescent / 2;
    painter.Fill(kArea, kBackground);
    painter.HorizontalLine(start.x, lineY, extent.cx, kUnderline);
    painter.DrawText(kName, kTextArea, GetParam().format, kTextColour);

    EXPECT_EQ(m_canvas.FirstDifference(m_expected), "");
    // The element reports the start relative to the inset rectangle and not to the canvas, hence
    // the subtraction.
    EXPECT_EQ(m_element.GetUnderlineStart().x, start.x - kTextArea.left);
    EXPECT_EQ(m_element.GetUnderlineStart().y, lineY - kTextArea.top);
}

TEST_P(TextElementTest, TransparentElementDrawsOnlyItsText) {
    m_element.SetBackgroundMode(TRANSPARENT);
    m_element.Draw(m_canvas.dc());

    // No Fill here: around the glyphs the canvas colour has to remain, so a background painted by
    // the element would show as a difference.
    TextPainter painter(m_expected, "Arial", 10, 0x22);
    painter.DrawText(kName, kTextArea, GetParam().format, kTextColour);
    EXPECT_EQ(m_canvas.FirstDifference(m_expected), "");
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextElementTest,
                         ::testing::Values(AlignmentCase{"Left", AlignLeft, 0x24},
                                           AlignmentCase{"Right", AlignRight, 0x26},
                                           AlignmentCase{"Center", AlignCenter, 0x25},
                                           AlignmentCase{"Unknown", 7, 0x24}),
                         testing_support::ByCaseName());

// A separate fixture because the one above calls GetParam in its constructor, which works only in
// parameterised tests. It fixes right alignment, where the start of the underline depends on the
// width of the text.
class TitleTest : public ::testing::Test {
protected:
    TitleTest() {
        m_title.SetRect(kArea);
        m_title.SetMargin(kMargin);
        m_title.SetBackgroundColor(kBackground);
        m_title.SetColor(kTextColour);
        m_title.SetAlignment(AlignRight);
        m_title.SetUnderlined(TRUE);
        m_title.SetUnderlineColor(kUnderline);
        m_title.SetText(kName);
    }

    ElementCanvas m_canvas{200, 60, kCanvasColour};
    TextElement m_title;
};

TEST_F(TitleTest, RightAlignedUnderlineEndsAtTheRightEdge) {
    m_title.Draw(m_canvas.dc());
    const CPoint start = m_title.GetUnderlineStart();
    const int lineY = kTextArea.top + start.y;
    // The right edge is exclusive, so column 176 is the last of the underline and 177 already
    // belongs to the margin. The same pair of checks follows at the left end.
    EXPECT_EQ(m_canvas.Pixel(kTextArea.right - 1, lineY), kUnderline);
    EXPECT_EQ(m_canvas.Pixel(kTextArea.right, lineY), kBackground);
    EXPECT_EQ(m_canvas.Pixel(kTextArea.left + start.x, lineY), kUnderline);
    EXPECT_EQ(m_canvas.Pixel(kTextArea.left + start.x - 1, lineY), kBackground);

    // This canvas serves for measuring only, so its size does not matter.
    ElementCanvas measure(10, 10, kCanvasColour);
    const SIZE extent = TextPainter(measure, "Arial", 10, 0x22).Extent(kName);
    EXPECT_EQ(start.x, (kTextArea.right - kTextArea.left) - extent.cx);
}

// With right alignment the start is the inner width of 154 less the width of the text, so a wider
// text moves it left. The height depends on the font alone and stays the same.
TEST_F(TitleTest, LongerNameStartsItsUnderlineFurtherLeft) {
    m_title.Draw(m_canvas.dc());
    const CPoint shortName = m_title.GetUnderlineStart();
    m_title.SetText("HIH Tl HIH Tl");
    m_title.Draw(m_canvas.dc());
    EXPECT_LT(m_title.GetUnderlineStart().x, shortName.x);
    EXPECT_EQ(m_title.GetUnderlineStart().y, shortName.y);
}

TEST_F(TitleTest, EmptyTextDrawsOnlyTheBackgroundAndKeepsTheUnderlineStart) {
    m_title.Draw(m_canvas.dc());
    const CPoint drawn = m_title.GetUnderlineStart();
    m_title.SetText("");
    // A left-aligned text would start at 0. Changing the alignment therefore reveals whether an
    // empty text recomputes the start or leaves the earlier one in place.
    m_title.SetAlignment(AlignLeft);
    m_title.Draw(m_canvas.dc());
    EXPECT_EQ(m_title.GetUnderlineStart(), drawn);
    // The first drawing left text and underline here, so this also shows that the second one
    // erased them.
    EXPECT_TRUE(m_canvas.IsFilled(kArea, kBackground));
}

TEST_F(TitleTest, HiddenTitleDrawsNothingAndKeepsTheUnderlineStart) {
    m_title.SetVisible(FALSE);
    for (int mode : {OPAQUE, TRANSPARENT}) {
        m_title.SetBackgroundMode(mode);
        m_title.Draw(m_canvas.dc());
    }
    EXPECT_EQ(Edges(m_canvas.ChangedBounds()), Edges(RECT{}));
    // The title was hidden before its first drawing, so the start still has its initial value.
    EXPECT_EQ(m_title.GetUnderlineStart(), CPoint(0, 0));
}

TEST_F(TitleTest, UnknownFaceStillDrawsText) {
    m_title.SetFontName("No Such Face");
    m_title.SetBackgroundMode(TRANSPARENT);
    m_title.Draw(m_canvas.dc());
    // Asks only whether something was drawn, because the font substituted for an unknown face
    // depends on the system. In transparent mode a filled background cannot be what changed the
    // canvas.
    EXPECT_NE(Edges(m_canvas.ChangedBounds()), Edges(RECT{}));
}

// ---- What every text element leaves in the device context -----------------

struct DeviceState {
    COLORREF textColour;
    int backgroundMode;
    HGDIOBJ font;
    HGDIOBJ pen;

    // Reads everything at construction, so an instance is a snapshot. Font and pen are compared by
    // handle: an equal font under another handle would count as a change.
    explicit DeviceState(HDC dc)
        : textColour(GetTextColor(dc)),
          backgroundMode(GetBkMode(dc)),
          font(GetCurrentObject(dc, OBJ_FONT)),
          pen(GetCurrentObject(dc, OBJ_PEN)) {}
};

struct ElementKind {
    const char* name;
    // A factory and not an element, because test parameters must be copyable and a unique_ptr is
    // not.
    std::function<std::unique_ptr<TextElement>()> make;

    friend void PrintTo(const ElementKind& c, std::ostream* out) { *out << c.name; }
};

class TextElementDeviceState : public ::testing::TestWithParam<ElementKind> {};

TEST_P(TextElementDeviceState, LeavesTheDeviceContextAsItWas) {
    ElementCanvas canvas(200, 100, kCanvasColour);
    HDC dc = canvas.dc()->GetSafeHdc();
    // Values chosen by the test, so an element that merely resets the context to its usual
    // defaults instead of restoring it is caught by the colour.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    const DeviceState before(dc);

    std::unique_ptr<TextElement> element = GetParam().make();
    element->SetRect({5, 5, 195, 95});
    element->SetFramed(TRUE);
    element->Draw(canvas.dc());

    // An element that drew nothing would leave the context unchanged without proving anything, so
    // the test stops here in that case.
    ASSERT_NE(Edges(canvas.ChangedBounds()), Edges(RECT{}));
    const DeviceState after(dc);
    EXPECT_EQ(after.textColour, before.textColour);
    EXPECT_EQ(after.backgroundMode, before.backgroundMode);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.pen, before.pen);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, TextElementDeviceState,
    ::testing::Values(ElementKind{"UnderlinedText",
                                  [] {
                                      auto text = std::make_unique<TextElement>();
                                      text->SetText("Text");
                                      // Makes the drawing of the line part of the check as well.
                                      text->SetUnderlined(TRUE);
                                      return text;
                                  }},
                      ElementKind{"Table",
                                  [] {
                                      auto table = std::make_unique<TableElement>();
                                      // One heading and one full row, so that heading, label and
                                      // value are all drawn.
                                      table->SetText("People\r\n\tPopulation\t6.4m\r\n");
                                      return std::unique_ptr<TextElement>(std::move(table));
                                  }},
                      ElementKind{"List",
                                  [] {
                                      auto list = std::make_unique<TextListElement>();
                                      list->Add("First line\tsecond line");
                                      return std::unique_ptr<TextElement>(std::move(list));
                                  }}),
    testing_support::ByCaseName());

}  // namespace
