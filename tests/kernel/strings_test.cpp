/*
 * Pins down the kernel layer's text comparison, case conversion, MulDiv and wsprintf with literal
 * inputs and expected results. Text is Windows-1252, one byte per character, apart from the ASCII
 * comparisons, which leave bytes above 127 alone. Three suites take their rows from tables through
 * GetParam, and the remaining tests call the functions directly; no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "support/case_names.h"

namespace {

struct Comparison {
    const char* name;
    const char* a;
    const char* b;
    int exact;      // lstrcmp
    int noCase;     // lstrcmpi
};

class StringComparison : public testing::TestWithParam<Comparison> {};

TEST_P(StringComparison, OrdersBySignOnly) {
    const Comparison& c = GetParam();
    // The results are compared with exactly -1, 0 or 1, so a byte difference such as 'S' - 's'
    // would fail.
    EXPECT_EQ(lstrcmp(c.a, c.b), c.exact);
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.noCase);
}

// Null counts as an empty string. Ignoring case reaches the accented letters too: \xC0 and \xE0
// compare equal there, while the exact comparison puts \xC0 first.
INSTANTIATE_TEST_SUITE_P(Pairs, StringComparison,
                         testing::Values(Comparison{"Same", "secret", "secret", 0, 0},
                                         Comparison{"CapitalFirst", "Secret", "secret", -1, 0},
                                         Comparison{"LastLetterDiffers", "abc", "abd", -1, -1},
                                         Comparison{"LongerAfter", "abc", "ab", 1, 1},
                                         Comparison{"AccentedCapitalFirst", "\xC0te", "\xE0TE", -1, 0},  // À / à
                                         Comparison{"EmptyAndNull", "", nullptr, 0, 0},
                                         Comparison{"EmptyAfter", "Paris", "", 1, 1}),
                         testing_support::ByCaseName());

struct ReadingOrder {
    const char* name;
    const char* before;
    const char* after;
};

class ReadingOrderTest : public testing::TestWithParam<ReadingOrder> {};

// The order of sorted lists: letters first, accents and case aside, then
// accents, then case; apostrophes and hyphens are passed over.
TEST_P(ReadingOrderTest, PutsTheFirstBeforeTheSecond) {
    const ReadingOrder& c = GetParam();
    EXPECT_LT(platform::kernel::CompareAnsiForReading(c.before, c.after), 0);
    EXPECT_GT(platform::kernel::CompareAnsiForReading(c.after, c.before), 0);
}

// Xi'an is read as xian and follows Xiamen because n comes after m; by bytes the apostrophe would
// put it first. Stra\xDFe is read as strasse, after Strasbourg. Digits compare one by one, so 10
// precedes 9. The split literals keep b and e from being read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadingOrderTest,
    testing::Values(ReadingOrder{"AccentedAmongItsLetters", "Santiago", "S\xE3o Paulo"},      // São Paulo
                    ReadingOrder{"AccentedBeforeLaterLetters", "S\xE3o Paulo", "Sydney"},
                    ReadingOrder{"AccentedLetterAsItsBase", "Bel\xE9m", "Belo Horizonte"},     // Belém
                    ReadingOrder{"PlainBeforeAccented", "Sao Paulo", "S\xE3o Paulo"},
                    ReadingOrder{"CaseAside", "abidjan", "Berlin"},
                    ReadingOrder{"CapitalBeforeSmallOnATie", "Nice", "nice"},
                    ReadingOrder{"DottedCapitalIAsI", "Abidjan", "Ibadan"},
                    ReadingOrder{"SmallIAsI", "ibadan", "Izmir"},
                    ReadingOrder{"LigatureWrittenOut", "Abidjan", "\xC6" "beltoft"},          // Æbeltoft
                    ReadingOrder{"SharpSAsTwo", "Strasbourg", "Stra\xDF" "e"},               // Straße
                    ReadingOrder{"CaronAsItsBase", "Sabac", "\x8A" "ibenik"},                 // Šibenik
                    ReadingOrder{"DigitsBeforeLetters", "2nd City", "Abidjan"},
                    ReadingOrder{"DigitByDigit", "10 Downing Street", "9 Elms"},
                    ReadingOrder{"ApostrophePassedOver", "Xiamen", "Xi'an"},
                    ReadingOrder{"HyphenPassedOver", "Port-au-Prince", "Porto Alegre"},
                    ReadingOrder{"ShorterFirst", "Bern", "Berne"}),
    testing_support::ByCaseName());

TEST(ReadingOrder, TiesOnlyIdenticalTexts) {
    EXPECT_EQ(platform::kernel::CompareAnsiForReading("S\xE3o Paulo", "S\xE3o Paulo"), 0);
    // A mark passed over in the first comparison still breaks the tie, so these two texts do not
    // count as equal.
    EXPECT_NE(platform::kernel::CompareAnsiForReading("Xi'an", "Xian"), 0);
    EXPECT_TRUE(platform::kernel::AnsiStartsForReading("S\xE3o Paulo", "sao"));
    EXPECT_TRUE(platform::kernel::AnsiStartsForReading("Xi'an", "XIA"));
    EXPECT_FALSE(platform::kernel::AnsiStartsForReading("Sydney", "sao"));
}

TEST(AsciiNoCase, FoldsOnlyTheAsciiLetters) {
    EXPECT_TRUE(platform::kernel::EqualAsciiNoCase("Firefox.DESKTOP", "firefox.desktop"));
    EXPECT_TRUE(platform::kernel::EqualAsciiNoCase("I", "i"));
    // The bytes of UTF-8 "É" and "é" are other characters, never folded.
    EXPECT_FALSE(platform::kernel::EqualAsciiNoCase("\xC3\x89", "\xC3\xA9"));
    // By bytes 'a' (97) would come after 'A' (65); with case folded, the last letters decide.
    EXPECT_LT(platform::kernel::CompareAsciiNoCase("abc", "ABD"), 0);
}

TEST(AnsiUpper, UpperCasesWindows1252InPlace) {
    // A writable array, because the conversion overwrites it. \xDF stays, having no one-byte
    // capital, and \xF7 is the division sign, not a letter. \xFF becomes \x9F, so subtracting 32
    // does not work for every letter.
    char text[] = "abc xyz \xE0\xE9\xFE \xDF\xF7 \xFF\x9A\x9C\x9E 1!";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "ABC XYZ \xC0\xC9\xDE \xDF\xF7 \x9F\x8A\x8C\x8E 1!");
}

TEST(AnsiUpper, ConvertsOneCharacterPassedInThePointer) {
    // A pointer value whose high part is zero is taken as a character code, not an address, and
    // the result comes back the same way.
    auto upper = reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{'e'})));
    EXPECT_EQ(upper, uintptr_t{'E'});
}

struct Scaling {
    int number;
    int numerator;
    int denominator;
    int result;
};

std::string NameOfCase(const Scaling& s) {
    return std::to_string(s.number) + " times " + std::to_string(s.numerator) + " over " + std::to_string(s.denominator);
}

class MulDivCase : public testing::TestWithParam<Scaling> {};

TEST_P(MulDivCase, RoundsHalfAwayFromZero) {
    const Scaling& s = GetParam();
    EXPECT_EQ(MulDiv(s.number, s.numerator, s.denominator), s.result);
}

// 8 * 96 / 72 is 10.67 and gives 11; 7 / -2 is -3.5 and gives -4. The product 2^30 * 2^10 needs
// more than 32 bits although its quotient 2^20 fits. A quotient of 2^32 or a zero denominator
// gives -1.
INSTANTIATE_TEST_SUITE_P(Values, MulDivCase,
                         testing::Values(Scaling{8, 96, 72, 11}, Scaling{26, 96, 72, 35},
                                         Scaling{5, 1, 2, 3}, Scaling{-5, 1, 2, -3},
                                         Scaling{5, -1, 2, -3}, Scaling{7, 1, -2, -4},
                                         Scaling{1 << 30, 1 << 10, 1 << 20, 1 << 20},
                                         Scaling{1 << 30, 4, 1, -1},  // overflow
                                         Scaling{3, 4, 0, -1}),
                         testing_support::ByCaseName());

TEST(Wsprintf, FormatsThePrintfSubset) {
    char buffer[1100];
    const LONG negative = -5;
    const DWORD large = 4000000000u;
    // %q is not a conversion here: it is copied as it stands and takes no argument.
    int length = wsprintf(buffer, "%d|%5d|%-5d|%05d|%x|%X|%s|%c|%ld|%li|%lu|%%|%3s|%.2s|%q", 42,
                          -7, 3, 12, 255, 255, "abc", 'Z', negative, negative, large, "a", "xyz");
    EXPECT_STREQ(buffer, "42|   -7|3    |00012|ff|FF|abc|Z|-5|-5|4000000000|%|  a|xy|%q");
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
    wsprintf(buffer, "globe%02d C%03d AD%d", 7, 111, 9);
    EXPECT_STREQ(buffer, "globe07 C111 AD9");
    wsprintf(buffer, "%s", static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "(null)");
}

TEST(Wsprintf, StopsAtTheDocumentedLimit) {
    // Roomy enough for all 2000 characters, the exclamation mark and the terminator, so a missing
    // limit would fail the test without overrunning the buffer.
    char buffer[2100];
    std::string longText(2000, 'x');
    EXPECT_EQ(wsprintf(buffer, "%s!", longText.c_str()), 1023);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'x'));
}

}  // namespace
