/*
 * Converts between UTF-16 and single-byte text, and folds, compares and matches that text.
 * Conversion keeps the value of most characters and goes to a 32-entry table for 0x80..0x9F.
 * Comparison comes in two kinds: a byte-wise one that takes its folding function as a parameter,
 * and a reading order that first reduces both texts to plain letters. The tables are constant and
 * no state is kept, so the calls may come in any order.
 */
#include "platform/kernel/ansi.h"

#include <algorithm>
#include <array>

namespace platform::kernel {
namespace {

// The characters of 0x80..0x9F; the rest of the code page equals Latin-1.
// 0 marks the five positions the code page leaves unassigned.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};


bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Lower-case letters whose upper case lies elsewhere than 0x20 below them.
constexpr std::array<std::pair<unsigned char, unsigned char>, 4> kOddCases = {
    {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}}};

// The letters of 0xC0..0xFF without their accents, lower case; "" for the
// two signs among them. Ligatures and thorn are written out.
constexpr std::array<const char*, 64> kLatinLetters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y"};

bool PassedOverInReading(unsigned char c) { return c == '\'' || c == '-' || c == 0x91 || c == 0x92 || c == 0xAD; }

// A text's letters as read: the first sense of the reading order.
std::string ReadingLetters(std::string_view text) {
    std::string letters;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (PassedOverInReading(u)) continue;
        // 0xD7 and 0xF7 are the multiplication and division signs; they skip the letter table,
        // where they are empty, and are kept as they are by the default case below.
        if (u >= 0xC0 && u != 0xD7 && u != 0xF7) {
            letters += kLatinLetters[u - 0xC0];
            continue;
        }
        switch (u) {
        case 0x8A: case 0x9A: letters += 's'; break;
        case 0x8C: case 0x9C: letters += "oe"; break;
        case 0x8E: case 0x9E: letters += 'z'; break;
        case 0x9F: letters += 'y'; break;
        default: letters += AnsiLowerChar(c);
        }
    }
    return letters;
}

// std::string_view compares chars as unsigned, so bytes from 0x80 up sort after ASCII. The result
// is reduced to -1, 0 or 1.
int CompareBytes(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

// Bytes from 0x80 up pass unchanged, which leaves UTF-8 sequences whole.
char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// Byte by byte after folding each with `fold`: <0, 0 or >0.
int CompareFolded(std::string_view a, std::string_view b, char (*fold)(char)) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and sort before ASCII without
        // this cast.
        auto x = static_cast<unsigned char>(fold(a[i]));
        auto y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With the common part equal, the shorter text comes first: "ab" before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::optional<char> AnsiCharOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The position in the table is the byte's offset from 0x80: U+20AC is found at 0 and gives
    // 0x80, U+0178 at 31 and gives 0x9F. The zeros marking gaps cannot match, as c = 0 has already
    // returned above.
    auto found = std::find(kHighControls.begin(), kHighControls.end(), c);
    if (found != kHighControls.end()) return static_cast<char>(0x80 + (found - kHighControls.begin()));
    return std::nullopt;
}

std::string AnsiFromUtf16(std::span<const BYTE> utf16, size_t units) {
    std::string text;
    // Limits the count to whole units present in the buffer; an odd last byte is ignored.
    units = std::min(units, utf16.size() / 2);
    for (size_t i = 0; i < units; ++i) {
        char16_t unit = static_cast<char16_t>(utf16[2 * i] | (utf16[2 * i + 1] << 8));
        if (unit == 0) break;
        text += AnsiCharOf(unit).value_or('?');
        // A pair of surrogates is one character, outside the code page.
        if (IsHighSurrogate(unit) && i + 1 < units) ++i;
    }
    return text;
}

// Views the units as raw bytes, so it relies on a host that stores the low byte first.
std::string AnsiFromUtf16(std::u16string_view text) {
    return AnsiFromUtf16(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size() * 2), text.size());
}

std::u16string Utf16FromAnsi(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A zero here means that the byte keeps its own value, either because it lies outside the
        // table or because its entry is unassigned.
        char16_t high = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : 0;
        wide.push_back(high ? high : char16_t(byte));
    }
    return wide;
}

// 0xE9 becomes 0xC9 by subtraction, while 0xFF becomes 0x9F through the table. 0xDF has no capital
// in the code page and comes back unchanged.
char AnsiUpperChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    for (auto [lower, upper] : kOddCases)
        if (u == lower) return static_cast<char>(upper);
    return c;
}

char AnsiLowerChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    for (auto [lower, upper] : kOddCases)
        if (u == upper) return static_cast<char>(lower);
    return c;
}

int CompareAnsiNoCase(std::string_view a, std::string_view b) { return CompareFolded(a, b, AnsiLowerChar); }

// Each step runs only if the one before ties. "Xi'an" and "Xian" both read as "xian", so the
// lower-cased bytes decide, and the apostrophe (0x27) sorts before "a" (0x61). "Ab" and "ab" tie
// twice and are settled by their original bytes.
int CompareAnsiForReading(std::string_view a, std::string_view b) {
    if (int letters = CompareBytes(ReadingLetters(a), ReadingLetters(b))) return letters;
    std::string lowerA(a), lowerB(b);
    for (char& c : lowerA) c = AnsiLowerChar(c);
    for (char& c : lowerB) c = AnsiLowerChar(c);
    if (int accents = CompareBytes(lowerA, lowerB)) return accents;
    return CompareBytes(a, b);
}

// Both sides are reduced first, so "s" matches a text beginning with 0xDF, read as "ss". A prefix
// that reduces to nothing, such as "-", matches every text.
bool AnsiStartsForReading(std::string_view text, std::string_view prefix) {
    return ReadingLetters(text).starts_with(ReadingLetters(prefix));
}

int CompareAsciiNoCase(std::string_view a, std::string_view b) { return CompareFolded(a, b, AsciiLowerChar); }

bool EqualAsciiNoCase(std::string_view a, std::string_view b) { return CompareAsciiNoCase(a, b) == 0; }

char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

}  // namespace platform::kernel
