// What a file dialog's pattern means on Linux, as the user means it: "*.*"
// is every file (not only names with a dot) and "*.exe" every executable
// file; any other pattern matches names without regard to case. One filter
// may list several patterns separated by ';'.
#pragma once

#include <string_view>

namespace platform::commdlg {

bool PatternAccepts(std::string_view patterns, std::string_view fileName, bool executable);

}  // namespace platform::commdlg
