// MultiByteToWideChar and WideCharToMultiByte for the two code pages the
// program meets: its own Windows-1252 and the UTF-8 of file names and of
// text typed in any script.
#include <string>
#include <string_view>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code points of UTF-16 text; a lone surrogate is U+FFFD.
std::u32string CodePointsOf(std::u16string_view wide) {
    // A surrogate pair becomes one point, so the result can have fewer elements than the input but
    // never more.
    std::u32string points;
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t unit = wide[i];
        // The bound check comes before the look at the next unit, so a high surrogate at the very
        // end falls to the else branch as a lone one.
        if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = U+1F600. The ++i consumes the low half, so the loop does not meet it again
            // as a lone surrogate.
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (wide[++i] - 0xDC00));
        } else {
            points.push_back(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 0xFFFD : unit);
        }
    }
    return points;
}

// Expects a point up to U+10FFFF that is no surrogate, since nothing is checked here; DecodeUtf8
// passes U+FFFD in place of anything else.
void AppendUtf16(char32_t point, std::u16string& wide) {
    if (point < 0x10000) {
        wide.push_back(static_cast<char16_t>(point));
        return;
    }
    // The reverse of the sum in CodePointsOf: U+1F600 leaves 0xF600, whose upper bits 0x3D give
    // D83D and whose lower ten bits 0x200 give DE00.
    point -= 0x10000;
    wide.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    wide.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

void AppendUtf8(char32_t point, std::string& text) {
    auto put = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
    if (point < 0x80) {
        put(point);
    } else if (point < 0x800) {
        // Six low bits go into the trailing byte and the rest into the lead: U+00E9 becomes C3 A9.
        put(0xC0 | (point >> 6)), put(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        put(0xE0 | (point >> 12)), put(0x80 | ((point >> 6) & 0x3F)), put(0x80 | (point & 0x3F));
    } else {
        put(0xF0 | (point >> 18)), put(0x80 | ((point >> 12) & 0x3F)), put(0x80 | ((point >> 6) & 0x3F));
        put(0x80 | (point & 0x3F));
    }
}

// Decodes UTF-8; a malformed sequence (overlong, a surrogate, past U+10FFFF,
// cut short) is U+FFFD, or makes the whole fail when `strict`.
bool DecodeUtf8(std::string_view text, bool strict, std::u16string& wide) {
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The shifts leave just the marker bits of the lead byte: 110 is 6, 1110 is 14, 11110 is
        // 30. A stray continuation byte (80 to BF) or a lead of F8 and above matches none and gets
        // length 0.
        int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // Settled before the loop below, which would otherwise read past the end of a sequence
        // that is cut short.
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, the least point that needs that many bytes. C0 80 decodes to
        // 0, which is under 0x80, so it is rejected as overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        // `wide` may already hold the text before the bad sequence; the caller must drop it, as
        // MultiByteToWideChar does by returning 0 before Deliver.
        if (!valid && strict) return false;
        AppendUtf16(valid ? point : 0xFFFD, wide);
        // After a malformed sequence only one byte is skipped, so decoding can pick up at the next
        // valid lead. A lone E2 82 therefore yields two U+FFFD, one for each byte.
        i += valid ? size_t(length) : 1;
    }
    return true;
}

// Copies the result as the two functions do: the size needed when `size`
// is 0, else all of it or nothing.
template <class Unit>
int Deliver(const std::basic_string<Unit>& result, Unit* out, int size) {
    // A size query does not look at `out`, so it may be null here.
    if (size == 0) return static_cast<int>(result.size());
    if (!out || size < 0 || result.size() > size_t(size)) return 0;
    std::copy(result.begin(), result.end(), out);
    return static_cast<int>(result.size());
}

}  // namespace
}  // namespace platform::kernel

using namespace platform::kernel;

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize) {
    if (!text || (codePage != CP_ACP && codePage != CP_UTF8)) return 0;
    // With a negative length the NUL is part of the input and so is converted and counted: "abc"
    // with -1 returns 4, with 3 it returns 3 and the output has no NUL.
    std::string_view input = length < 0 ? std::string_view(text, std::char_traits<char>::length(text) + 1)
                                        : std::string_view(text, size_t(length));
    std::u16string result;
    if (codePage == CP_ACP) result = Utf16FromAnsi(input);
    else if (!DecodeUtf8(input, flags & MB_ERR_INVALID_CHARS, result)) return 0;
    return Deliver(result, wide, wideSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int length, LPSTR text, int size, LPCSTR defaultChar,
                        BOOL* usedDefaultChar) {
    if (!wide || (codePage != CP_ACP && codePage != CP_UTF8)) return 0;
    std::u16string_view input = length < 0 ? std::u16string_view(wide, std::char_traits<char16_t>::length(wide) + 1)
                                           : std::u16string_view(wide, size_t(length));
    std::string result;
    bool usedDefault = false;
    // Going by code points rather than units means a character outside Windows-1252 that takes a
    // surrogate pair costs one default character, not two.
    for (char32_t point : CodePointsOf(input)) {
        if (codePage == CP_UTF8) {
            AppendUtf8(point, result);
        } else if (auto ansi = AnsiCharOf(point)) {
            result.push_back(*ansi);
        } else {
            // An empty defaultChar counts like a null one, and of a longer one only the first byte
            // is used.
            result.push_back(defaultChar && *defaultChar ? *defaultChar : '?');
            usedDefault = true;
        }
    }
    // Set before Deliver, so the caller learns of replacements even on a size query or when the
    // buffer is too small. For UTF-8 it is always false.
    if (usedDefaultChar) *usedDefaultChar = usedDefault;
    return Deliver(result, text, size);
}
