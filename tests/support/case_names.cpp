#include "support/case_names.h"

#include <algorithm>
#include <cctype>

namespace testing_support {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string TestNameFrom(std::string_view text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsWordCharacter(c)) {
            name += c;
            continue;
        }
        if (c == '\'') continue;  // "the stream's end" -> "the_streams_end"
        const bool minusSign = c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]) &&
                               (i == 0 || !IsWordCharacter(text[i - 1]));
        if (!name.empty() && name.back() != '_') name += '_';
        if (minusSign) name += "minus";
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    // Test discovery takes a name of digits alone for a case's index and puts
    // the printed parameter in its place.
    if (std::all_of(name.begin(), name.end(), IsDigit)) name.insert(0, "N");
    return name;
}

}  // namespace testing_support
