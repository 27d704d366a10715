/*
 * Checks what a list of texts paints while entries are added, advanced through and cleared, by
 * comparing pictures. The fixture gives one element its area, margin, background and font; a test
 * changes the list and then calls Shows, which draws the element on one canvas and builds the
 * expected picture with a TextPainter on another. An empty string from Shows means that the two
 * agree. The font values in the constructor and in Shows have to be changed together, or texts
 * will differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/element_canvas.h"
#include "elements/text_list_element.h"
#include "text_painter.h"

namespace {

const COLORREF kCanvasColour = RGB(0, 0, 0);
const COLORREF kBackground = RGB(0, 0, 128);
// The fixture sets no text colour on the element, so white is what it has to use by itself.
const COLORREF kTextColour = RGB(255, 255, 255);
const RECT kArea{5, 2, 235, 44};
constexpr int kMargin = 4;
// kArea moved in by kMargin on each side: 5 + 4, 2 + 4, 235 - 4 and 44 - 4. It has to follow
// changes to either.
const RECT kTextArea{9, 6, 231, 40};

class TextListElementTest : public ::testing::Test {
protected:
    TextListElementTest() {
        m_events.SetRect(kArea);
        m_events.SetMargin(kMargin);
        m_events.SetBackgroundColor(kBackground);
        m_events.SetFontName("TimesNewRoman");
        m_events.SetPointSize(11);
        m_events.SetPitchAndFamily(0x12);
    }

    void AddAll(const std::vector<const char*>& entries) {
        for (const char* entry : entries) m_events.Add(entry);
    }

    // What the list shows for `entry`: its background, and the entry as one
    // line or, split at its first TAB, as two lines one text height apart.
    std::string Shows(const std::string& entry, UINT format = DT_SINGLELINE) {
        // The canvas is larger than kArea, so paint that strays outside the element's area shows
        // up as a difference too.
        ElementCanvas drawn(240, 50, kCanvasColour);
        m_events.Draw(drawn.dc());

        ElementCanvas expected(240, 50, kCanvasColour);
        TextPainter painter(expected, "TimesNewRoman", 11, 0x12);
        painter.Fill(kArea, kBackground);
        const size_t tab = entry.find('\t');
        // Without a TAB, find returns npos and substr gives the whole entry.
        painter.DrawText(entry.substr(0, tab), kTextArea, format, kTextColour);
        if (tab != std::string::npos) {
            RECT second = kTextArea;
            second.top += painter.Extent(entry).cy;
            // Further TABs stay in the second line: "One\tTwo\tThree" is drawn as "One" and
            // "Two\tThree".
            painter.DrawText(entry.substr(tab + 1), second, format, kTextColour);
        }
        return drawn.FirstDifference(expected);
    }

    TextListElement m_events;
};

TEST_F(TextListElementTest, EntryWithoutATabIsOneLine) {
    AddAll({"Independence Day (Norway)"});
    EXPECT_EQ(Shows("Independence Day (Norway)"), "");
}

TEST_F(TextListElementTest, EntryWithATabIsTwoLinesOneTextHeightApart) {
    AddAll({"1905: Norway\tdissolves its union with Sweden"});
    EXPECT_EQ(Shows("1905: Norway\tdissolves its union with Sweden"), "");
}

TEST_F(TextListElementTest, OnlyTheFirstTabSplits) {
    AddAll({"One\tTwo\tThree"});
    EXPECT_EQ(Shows("One\tTwo\tThree"), "");
}

TEST_F(TextListElementTest, AlignmentMovesBothLines) {
    AddAll({"Left\tand right"});
    m_events.SetAlignment(AlignRight);
    EXPECT_EQ(Shows("Left\tand right", DT_SINGLELINE | DT_RIGHT), "");
    m_events.SetAlignment(AlignCenter);
    EXPECT_EQ(Shows("Left\tand right", DT_SINGLELINE | DT_CENTER), "");
}

TEST_F(TextListElementTest, AdvanceWrapsFromTheLastEntryToTheFirst) {
    AddAll({"First", "Second", "Third"});
    EXPECT_EQ(m_events.GetCount(), 3);
    EXPECT_EQ(Shows("First"), "");
    m_events.Advance();
    m_events.Advance();
    EXPECT_EQ(Shows("Third"), "");
    m_events.Advance();
    EXPECT_EQ(Shows("First"), "");
}

TEST_F(TextListElementTest, AdvanceOnASingleEntryKeepsIt) {
    AddAll({"Only"});
    m_events.Advance();
    EXPECT_EQ(Shows("Only"), "");
}

TEST_F(TextListElementTest, EmptyListShowsOnlyItsBackgroundAndAdvanceDoesNothing) {
    m_events.Advance();
    EXPECT_EQ(m_events.GetCount(), 0);
    EXPECT_EQ(Shows(""), "");
}

TEST_F(TextListElementTest, EmptyEntryShowsOnlyTheBackground) {
    AddAll({""});
    EXPECT_EQ(Shows(""), "");
}

TEST_F(TextListElementTest, NullTextIsNotAdded) {
    AddAll({"Kept"});
    // Had the null been stored as an entry, the Advance below would move to it instead of coming
    // back to "Kept".
    m_events.Add(nullptr);
    EXPECT_EQ(m_events.GetCount(), 1);
    m_events.Advance();
    EXPECT_EQ(Shows("Kept"), "");
}

TEST_F(TextListElementTest, AddedEntriesAreCopies) {
    char entry[] = "Original";
    m_events.Add(entry);
    entry[0] = 'X';
    EXPECT_EQ(Shows("Original"), "");
}

TEST_F(TextListElementTest, ClearEmptiesTheListAndStartsAgainAtTheFirstEntry) {
    AddAll({"Old one", "Old two"});
    // Moves off the first entry before clearing; if Clear kept the old position, "New two" would
    // show below.
    m_events.Advance();
    m_events.Clear();
    EXPECT_EQ(m_events.GetCount(), 0);
    EXPECT_EQ(Shows(""), "");
    AddAll({"New one", "New two"});
    EXPECT_EQ(Shows("New one"), "");
}

}  // namespace
