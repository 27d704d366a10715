/*
 * Compares the drawing of a table element with the same texts painted singly by a TextPainter on a
 * second canvas. Text at the start of a line is a heading, text after a tab is a label, and the
 * field that follows either is a value set against the right edge. Each case lists its texts by
 * column, line and gap; Expect turns these into coordinates, and DrawAndCompare draws the table
 * first and then requires both canvases to match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/element_canvas.h"
#include "elements/table_element.h"
#include "text_painter.h"
#include "support/case_names.h"

namespace {

// Each column has its own colour, so a text drawn in the right place but as the wrong kind still
// shows up as a difference.
const COLORREF kCanvasColour = RGB(0, 0, 0);
const COLORREF kHeading = RGB(255, 255, 255);
const COLORREF kLabel = RGB(220, 220, 220);
const COLORREF kValue = RGB(192, 192, 192);
constexpr int kLeft = 10;
constexpr int kTop = 10;
constexpr int kRight = 230;
constexpr int kBottom = 190;
constexpr int kSectionGap = 2;

enum Column { Heading, Label, Value };

// One text the table should draw: in which column, on which line (counted
// in row steps from the top) and after how many section gaps.
struct Item {
    Column column;
    int line;
    // Counts all gaps above the text, not just the nearest: the third section of a limited table
    // has 2.
    int gaps;
    std::string text;
};

struct TableCase {
    const char* name;
    std::string text;
    // 0 means no limit and also no gaps. A positive limit draws at most that many sections and
    // puts a gap before each one after the first.
    int sectionLimit;
    std::vector<Item> items;

    friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }
};

class TableElementTest : public ::testing::TestWithParam<TableCase> {
protected:
    TableElementTest() {
        m_table.SetRect({kLeft, kTop, kRight, kBottom});
        // Face, size and pitch must equal the arguments of m_painter below, or the two canvases
        // would differ in their glyphs.
        m_table.SetFontName("Arial");
        m_table.SetPointSize(8);
        m_table.SetPitchAndFamily(0x22);
        m_table.SetColor(kHeading);
        m_table.SetLabelColor(kLabel);
        m_table.SetValueColor(kValue);
        m_table.SetBackgroundMode(TRANSPARENT);
    }

    // Rows stand two pixels closer than the font's height.
    int RowStep() { return m_painter.Extent("People").cy - 2; }

    void Expect(const Item& item) {
        const int y = kTop + item.line * RowStep() + item.gaps * kSectionGap;
        switch (item.column) {
        case Heading: m_painter.TextOut(kLeft, y, item.text, kHeading); break;
        case Label: m_painter.TextOut(kLeft + 8, y, item.text, kLabel); break;
        // The measured width is taken off the right edge, so values of different length end in the
        // same place.
        case Value: m_painter.TextOut(kRight - m_painter.Extent(item.text).cx, y, item.text, kValue); break;
        }
    }

    void DrawAndCompare(const std::string& text, const std::vector<Item>& items) {
        // The length is passed along because one case holds NUL characters, at which a CString
        // made from the pointer alone would stop.
        m_table.SetText(CString(text.data(), static_cast<int>(text.size())));
        m_table.Draw(m_canvas.dc());
        for (const Item& item : items) Expect(item);
        EXPECT_EQ(m_canvas.FirstDifference(m_expected), "");
    }

    ElementCanvas m_canvas{240, 200, kCanvasColour};
    ElementCanvas m_expected{240, 200, kCanvasColour};
    // Must stay below m_expected: members are initialised in the order of declaration, and the
    // painter is built on that canvas.
    TextPainter m_painter{m_expected, "Arial", 8, 0x22};
    TableElement m_table;
};

TEST_P(TableElementTest, DrawsHeadingsLabelsAndValuesWhereTheyBelong) {
    m_table.SetSectionLimit(GetParam().sectionLimit);
    DrawAndCompare(GetParam().text, GetParam().items);
}

const std::string kThreeSections =
    "People\r\n\tPopulation\t5.2m\r\nThe economy\r\n\tGDP\t$98bn\r\nFamily life\r\n\tMarriages\t8.1\r\n";

// The limit of 79 counts tabs: 1 + 76 + 1 + 1 = 79 keeps the value, while one more x makes 80 and
// cuts off the V. A row of only tabs still moves the next line down, unlike a comment line. Rows
// before the first heading use up none of the section limit.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableElementTest,
    ::testing::Values(
        TableCase{"HeadingWithASecondField", "The economy\t1997", 0,
                  {{Heading, 0, 0, "The economy"}, {Value, 0, 0, "1997"}}},
        TableCase{"RowLabelKeepsItsLeadingSpace", "\t - of which manufacturing\t17.4", 0,
                  {{Label, 0, 0, " - of which manufacturing"}, {Value, 0, 0, "17.4"}}},
        TableCase{"RunsOfSeparatorsCountAsOne", "\t\tArea\t\t\t9.4m\tignored", 0,
                  {{Label, 0, 0, "Area"}, {Value, 0, 0, "9.4m"}}},
        TableCase{"RowOfOnlyTabsTakesOneStep", "\t\t\t\r\n\tArea\t9.4m", 0,
                  {{Label, 1, 0, "Area"}, {Value, 1, 0, "9.4m"}}},
        TableCase{"CommentsTakeNoRoom", ";320\r\n/Name\r\n\tArea\t1", 0, {{Label, 0, 0, "Area"}, {Value, 0, 0, "1"}}},
        TableCase{"PaddingAfterTheTextDrawsNothing", std::string("\tArea\t1\r\n\0\0\0\0", 13), 0,
                  {{Label, 0, 0, "Area"}, {Value, 0, 0, "1"}}},
        TableCase{"WithoutALimitSectionsFollowWithoutAGap", kThreeSections, 0,
                  {{Heading, 0, 0, "People"}, {Label, 1, 0, "Population"}, {Value, 1, 0, "5.2m"},
                   {Heading, 2, 0, "The economy"}, {Label, 3, 0, "GDP"}, {Value, 3, 0, "$98bn"},
                   {Heading, 4, 0, "Family life"}, {Label, 5, 0, "Marriages"}, {Value, 5, 0, "8.1"}}},
        TableCase{"LimitStopsAtTheFirstSectionBeyondIt", kThreeSections, 2,
                  {{Heading, 0, 0, "People"}, {Label, 1, 0, "Population"}, {Value, 1, 0, "5.2m"},
                   {Heading, 2, 1, "The economy"}, {Label, 3, 1, "GDP"}, {Value, 3, 1, "$98bn"}}},
        TableCase{"LimitAsLargeAsTheSectionsDrawsThemAll", kThreeSections, 3,
                  {{Heading, 0, 0, "People"}, {Label, 1, 0, "Population"}, {Value, 1, 0, "5.2m"},
                   {Heading, 2, 1, "The economy"}, {Label, 3, 1, "GDP"}, {Value, 3, 1, "$98bn"},
                   {Heading, 4, 2, "Family life"}, {Label, 5, 2, "Marriages"}, {Value, 5, 2, "8.1"}}},
        TableCase{"HeadRowsBeforeAnyHeadingAreNotASection", "\tArea\t1\r\nPeople\r\nEconomy\r\n", 1,
                  {{Label, 0, 0, "Area"}, {Value, 0, 0, "1"}, {Heading, 1, 0, "People"}}},
        TableCase{"LineOf79CharactersKeepsItsValue", "\t" + std::string(76, 'x') + "\tV", 0,
                  {{Label, 0, 0, std::string(76, 'x')}, {Value, 0, 0, "V"}}},
        TableCase{"LongerLinesAreCutTo79Characters", "\t" + std::string(77, 'x') + "\tV", 0,
                  {{Label, 0, 0, std::string(77, 'x')}}}),
    testing_support::ByCaseName());

// A suite of its own, since GoogleTest does not let TEST_F and TEST_P share one. These tests have
// no parameter and must not call GetParam.
class TableElementRoom : public TableElementTest {};

TEST_F(TableElementRoom, RectangleLowerThanOneRowDrawsNothing) {
    // One pixel short of a row; the empty list expects an untouched canvas.
    m_table.SetRect({kLeft, kTop, kRight, kTop + RowStep() - 1});
    DrawAndCompare("People\r\n\tArea\t1", {});
}

TEST_F(TableElementRoom, StopsAtTheFirstLineThatDoesNotFit) {
    // Exactly two rows fit, so a line that ends on the bottom edge is still drawn and the third is
    // not.
    m_table.SetRect({kLeft, kTop, kRight, kTop + 2 * RowStep()});
    DrawAndCompare("People\r\n\tArea\t1\r\n\tCapital\tOslo\r\n",
                   {{Heading, 0, 0, "People"}, {Label, 1, 0, "Area"}, {Value, 1, 0, "1"}});
}

TEST_F(TableElementRoom, EmptyTableDrawsOnlyItsBackground) {
    // Undoes the fixture's transparent mode, which would leave nothing to see without text.
    m_table.SetBackgroundMode(OPAQUE);
    m_table.SetBackgroundColor(RGB(0, 0, 128));
    m_table.Draw(m_canvas.dc());
    EXPECT_TRUE(m_canvas.IsFilled({kLeft, kTop, kRight, kBottom}, RGB(0, 0, 128)));
    EXPECT_EQ(Edges(m_canvas.ChangedBounds()), Edges(RECT{kLeft, kTop, kRight, kBottom}));
}

}  // namespace
