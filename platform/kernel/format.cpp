/*
 * Formats printf-style text by cutting the format into literal stretches and conversions.
 * FormatText copies the literal text, has ParseConversion split each conversion into its parts,
 * and passes them to AppendConversion, which fetches the matching argument and lets snprintf do
 * the formatting. The size letter is kept apart from the directive, so the width of the value is
 * decided here and not by the C library. Arguments are consumed strictly in order from one shared
 * list, so the format must match what the caller passed.
 */
#include "platform/kernel/format.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace platform::kernel {
namespace {

struct Conversion {
    // For "%-5.2ld" this is "%-5.2d", with size 'l', letter 'd' and length 7.
    std::string directive;  // "%", flags, width, precision and the letter, without a size
    char size = 0;     // 'l', 'h' or 0
    char letter = 0;
    size_t length = 0;  // characters of the format it takes
};

// Reads the conversion starting at the '%' of `text`.
Conversion ParseConversion(std::string_view text) {
    Conversion conversion;
    size_t at = 1;
    // Takes the longest run of accepted characters, possibly none, and stops at the end of the
    // text.
    auto take = [&](std::string_view accepted) {
        while (at < text.size() && accepted.find(text[at]) != std::string_view::npos)
            conversion.directive += text[at++];
    };
    conversion.directive = "%";
    take("-+ #0");
    take("0123456789");
    if (at < text.size() && text[at] == '.') {
        conversion.directive += text[at++];
        take("0123456789");
    }
    // Just one size letter is taken, so in "%lld" the second l becomes the conversion letter,
    // which is unknown, and the text comes out as written.
    if (at < text.size() && (text[at] == 'l' || text[at] == 'h')) conversion.size = text[at++];
    // A '%' at the very end leaves the letter 0, which AppendConversion rejects, so the sign
    // itself is printed.
    if (at < text.size()) conversion.letter = text[at++];
    conversion.directive += conversion.letter;
    conversion.length = at;
    return conversion;
}

// Formats twice, first to measure and then to write, so no output is cut to a fixed buffer.
// `value` must have the type the directive's letter expects, as snprintf cannot check it.
template <typename Value>
void AppendFormatted(std::string& out, const std::string& directive, Value value) {
    int length = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (length <= 0) return;
    size_t start = out.size();
    // One byte more than the text, because snprintf also writes a NUL; the last resize drops it
    // again.
    out.resize(start + static_cast<size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<size_t>(length) + 1, directive.c_str(), value);
    out.resize(start + static_cast<size_t>(length));
}

// Appends one conversion's output; false for a letter it does not know.
bool AppendConversion(std::string& out, const Conversion& conversion, va_list& arguments) {
    switch (conversion.letter) {
    case 'd':
    case 'i': {
        int value = va_arg(arguments, int);
        // A 16-bit argument arrives widened to int, so it is fetched as int and then narrowed:
        // 70000 under "%hd" prints 4464.
        AppendFormatted(out, conversion.directive, conversion.size == 'h' ? static_cast<short>(value)
                                                                      : value);
        return true;
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        unsigned value = va_arg(arguments, unsigned);
        AppendFormatted(out, conversion.directive,
                        conversion.size == 'h' ? static_cast<unsigned short>(value) : value);
        return true;
    }
    case 'c':
        AppendFormatted(out, conversion.directive, va_arg(arguments, int));
        return true;
    case 's': {
        const char* text = va_arg(arguments, const char*);
        // A null pointer must not reach snprintf, where %s with null is undefined.
        AppendFormatted(out, conversion.directive, text ? text : "(null)");
        return true;
    }
    case '%':
        out += '%';
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string FormatText(const char* format, va_list arguments) {
    std::string out;
    va_list remaining;
    // Where va_list is an array type, the parameter is really a pointer and could not bind to
    // AppendConversion's va_list&; the local copy can. Passing it by reference lets each call
    // continue where the last one stopped.
    va_copy(remaining, arguments);
    std::string_view text = format ? format : "";
    while (!text.empty()) {
        size_t percent = text.find('%');
        out += text.substr(0, percent);
        if (percent == std::string_view::npos) break;
        text.remove_prefix(percent);
        Conversion conversion = ParseConversion(text);
        // An unknown conversion stands in the output as it was written.
        if (!AppendConversion(out, conversion, remaining))
            out += text.substr(0, conversion.length);
        // The length is at least 1, for the '%' itself, so the loop always moves forward and ends.
        text.remove_prefix(conversion.length);
    }
    va_end(remaining);
    return out;
}

}  // namespace platform::kernel
