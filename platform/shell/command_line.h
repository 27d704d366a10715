// Inside SHELL: a command line split into words by the Windows rules, and a
// program name resolved to a file the way WinExec resolves it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::shell {

// The first word is taken up to a space or, when it begins with a double
// quote, up to the next quote. The other words follow the C run-time's
// rules: spaces and tabs separate, double quotes group, 2n backslashes
// before a quote give n backslashes and the quote groups, 2n + 1 give n
// backslashes and a literal quote, "" inside a group is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Where the program is, or the WinExec error code for why it was not found.
using Resolution = std::variant<std::string, unsigned>;
// `path` is PATH; `program` with a slash is a path, else a name on PATH.
Resolution ResolveProgram(const std::string& program, std::string_view path);

}  // namespace platform::shell

namespace platform::shell {

// One command line that SplitCommandLine splits into `words` again: a word
// with a blank or a quote (or none at all) is quoted, backslashes doubled
// where they come before a quote.
std::string JoinCommandLine(const std::vector<std::string>& words);

// A desktop entry's Exec value as its words, by the desktop-entry rules:
// blanks separate; double quotes group, and inside them a backslash makes
// the next `"`, `` ` ``, `$` or `\` literal (outside them, any next
// character). The field codes (%u, %U, %f, %F, %i, %c, %k and the deprecated
// ones) are taken out, a word made only of them altogether; "%%" gives
// one "%".
std::vector<std::string> SplitDesktopExec(std::string_view exec);

}  // namespace platform::shell
