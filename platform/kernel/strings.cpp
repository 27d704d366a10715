// String helpers of KERNEL and USER, over Windows-1252 text.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/kernel/ansi.h"
#include "platform/kernel/format.h"
#include "platform/kernel/kernel.h"

using namespace platform::kernel;

namespace {

// wsprintf's documented limit, its terminating NUL included.
constexpr size_t kFormattedLimit = 1024;

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// A null pointer compares as an empty string.
int lstrcmp(LPCSTR a, LPCSTR b) { return Sign(std::strcmp(a ? a : "", b ? b : "")); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return CompareAnsiNoCase(a ? a : "", b ? b : ""); }

// As documented, a pointer whose high word is zero carries one character in
// its low byte, and the upper-cased character comes back the same way.
LPSTR AnsiUpper(LPSTR text) {
    if (IS_INTRESOURCE(text)) {
        auto c = static_cast<char>(reinterpret_cast<uintptr_t>(text));
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(
            static_cast<unsigned char>(AnsiUpperChar(c))));
    }
    for (char* c = text; *c; ++c) *c = AnsiUpperChar(*c);
    return text;
}

// number × numerator / denominator through a 64-bit product, rounded half
// away from zero; -1 when the denominator is 0 or the result overflows.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    int64_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
    bool fits = result >= std::numeric_limits<int>::min() && result <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(result) : -1;
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer) return 0;
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatText(format, arguments);
    va_end(arguments);
    size_t length = std::min(text.size(), kFormattedLimit - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
