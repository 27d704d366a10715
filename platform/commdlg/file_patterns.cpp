/*
 * Tests one file name against a ';'-separated list: PatternAccepts cuts out each pattern, trims
 * its spaces and asks OneAccepts, stopping at the first match.
 */
#include "platform/commdlg/file_patterns.h"

#include <fnmatch.h>
#include <string>
#include "platform/kernel/ansi.h"

namespace platform::commdlg {
namespace {

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    // A piece of nothing but spaces becomes empty, and the caller skips it, so it matches no file.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SamePattern(std::string_view pattern, const char* known) {
    return platform::kernel::EqualAsciiNoCase(pattern, known);
}

bool OneAccepts(std::string_view pattern, std::string_view fileName, bool executable) {
    if (SamePattern(pattern, "*.*") || SamePattern(pattern, "*")) return true;
    // The caller's flag alone decides here; the name is not looked at.
    if (SamePattern(pattern, "*.exe")) return executable;
    return fnmatch(std::string(pattern).c_str(), std::string(fileName).c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

bool PatternAccepts(std::string_view patterns, std::string_view fileName, bool executable) {
    while (!patterns.empty()) {
        size_t end = patterns.find(';');
        std::string_view pattern = Trimmed(patterns.substr(0, end));
        if (!pattern.empty() && OneAccepts(pattern, fileName, executable)) return true;
        // Needed before the step below: npos + 1 wraps to 0, which would remove nothing and loop
        // for ever.
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace platform::commdlg
