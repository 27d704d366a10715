/*
 * Checks how a text is cut into lines and how a line is sorted into a kind by its first character.
 * AllLines calls ReadLine in a loop, carrying one position from call to call until it returns
 * false, and the parameterised cases compare the list it collects. The plain tests call ReadLine
 * directly to pin what it leaves in the line and the position once nothing is left to read. The
 * ClassifyLine cases need no such state and pass in one line each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/text_lines.h"
#include "support/case_names.h"

namespace {

// The length is passed explicitly so that zero bytes inside the text reach the CString; without it
// the text would end at the first one.
CString Text(const std::string& bytes) { return CString(bytes.data(), static_cast<int>(bytes.size())); }

std::vector<std::string> AllLines(const CString& text) {
    std::vector<std::string> lines;
    CString line;
    size_t position = 0;
    while (ReadLine(text, line, position)) lines.emplace_back(static_cast<LPCSTR>(line), line.GetLength());
    // Reading has to stop exactly at the text's length: a smaller position would mean characters
    // left unread, a larger one a step past the end.
    EXPECT_EQ(position, static_cast<size_t>(text.GetLength()));
    return lines;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;

    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

class ReadLineTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLineTest, SplitsAtLineEnds) { EXPECT_EQ(AllLines(Text(GetParam().text)), GetParam().lines); }

// A run of CR and LF in any mix ends one line, so blank lines between texts vanish:
// "a\r\n\r\n\n\rb" gives "a" and "b". A run at the very start still ends one empty line, which is
// why "\r\n\n" gives a single "". The zero padding case needs its explicit length of 9 (six
// characters and three zeros).
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLineTest,
    ::testing::Values(ReadCase{"Empty", "", {}},
                      ReadCase{"OneLineWithoutEnd", "Area", {"Area"}},
                      ReadCase{"CarriageReturnLineFeed", ";320\r\n\tArea\t9.4m\r\n", {";320", "\tArea\t9.4m"}},
                      ReadCase{"BareEnds", "a\nb\rc", {"a", "b", "c"}},
                      ReadCase{"BlankLinesSwallowed", "a\r\n\r\n\n\rb\r\n\r\n", {"a", "b"}},
                      ReadCase{"LeadingLineEndGivesOneEmptyLine", "\r\n\r\nPeople", {"", "People"}},
                      ReadCase{"OnlyLineEnds", "\r\n\n", {""}},
                      ReadCase{"SpacesAndTabsKept", "  \t x \t", {"  \t x \t"}},
                      ReadCase{"ZeroPaddingIsALine", std::string("\tA\t1\r\n\0\0\0", 9),
                               {"\tA\t1", std::string(3, '\0')}}),
    testing_support::ByCaseName());

TEST(ReadLine, StopsAtTheEndAndLeavesTheLine) {
    const CString text = Text("last\r\n");
    CString line;
    size_t position = 0;
    // This read takes the four letters and both line-end characters, so the position becomes 6,
    // the text's length, and the next call has nothing to read.
    ASSERT_TRUE(ReadLine(text, line, position));
    EXPECT_EQ(position, 6u);
    EXPECT_FALSE(ReadLine(text, line, position));
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(position, 6u);
}

TEST(ReadLine, PositionPastTheEndReadsNothing) {
    const CString text = Text("a\r\nb");
    CString line = "kept";
    // The text is 4 characters long, so 4 is the end itself and 100 lies well beyond it; neither
    // may change the line or the position.
    for (size_t position : {size_t{4}, size_t{100}}) {
        size_t at = position;
        EXPECT_FALSE(ReadLine(text, line, at)) << position;
        EXPECT_EQ(at, position);
        EXPECT_STREQ(line, "kept");
    }
}

// A text past the range of a 16-bit index still reads to its end.
TEST(ReadLine, ReadsTextsLongerThan32767Characters) {
    std::string bytes;
    // A row is 29 to 32 characters long, depending on the digits of i, so 4000 rows pass 65536 and
    // would overflow an unsigned 16-bit index as well as a signed one.
    for (int i = 0; i < 4000; ++i) bytes += "\tRow " + std::to_string(i) + "\t" + std::string(20, 'x') + "\r\n";
    bytes += "Final heading";
    ASSERT_GT(bytes.size(), 65536u);
    const std::vector<std::string> lines = AllLines(Text(bytes));
    ASSERT_EQ(lines.size(), 4001u);
    EXPECT_EQ(lines[3999], "\tRow 3999\t" + std::string(20, 'x'));
    EXPECT_EQ(lines.back(), "Final heading");
}

struct ClassifyCase {
    const char* name;
    std::string line;
    LineKind kind;

    // PrintToString quotes the line and escapes control characters, so a failing case with a TAB
    // or zero bytes stays readable.
    friend void PrintTo(const ClassifyCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.line); }
};

class ClassifyLineTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyLineTest, SortsByFirstCharacter) { EXPECT_EQ(ClassifyLine(Text(GetParam().line)), GetParam().kind); }

// Later characters don't count: "\n\tx" is a break although a TAB follows. A leading zero byte is
// treated like no text at all. The byte 0xC9 is negative where char is signed and must still come
// out as a heading.
INSTANTIATE_TEST_SUITE_P(Lines, ClassifyLineTest,
                         ::testing::Values(ClassifyCase{"Empty", "", LineEmpty},
                                           ClassifyCase{"ZeroPadding", std::string(3, '\0'), LineEmpty},
                                           ClassifyCase{"CarriageReturn", "\r", LineBreak},
                                           ClassifyCase{"LineFeed", "\n\tx", LineBreak},
                                           ClassifyCase{"Semicolon", ";320", LineComment},
                                           ClassifyCase{"Slash", "/ note", LineComment},
                                           ClassifyCase{"Tab", "\tArea\t9.4m", LineRow},
                                           ClassifyCase{"Space", " - of which", LineRow},
                                           ClassifyCase{"Letter", "People", LineHeading},
                                           ClassifyCase{"Digit", "1997", LineHeading},
                                           ClassifyCase{"AccentedLetter", "\xC9tat", LineHeading}),
                         testing_support::ByCaseName());

}  // namespace
