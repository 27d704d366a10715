/*
 * Splits and joins command lines, finds the executable a program name stands for, and splits the
 * Exec line of a desktop entry. In a command line the first word has simpler quoting than the
 * rest, so reading and writing each treat it separately. A name with a slash is walked part by
 * part, another is sought along the given path; both can fall back to ignoring case, and end in a
 * path or a WINEXEC code.
 */
#include "platform/shell/command_line.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/shell/shell.h"
#include "platform/kernel/ansi.h"

namespace platform::shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first word: no backslash rules, a leading quote runs to the next one.
size_t ReadProgramWord(std::string_view line, std::string* word) {
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        *word = std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        // The closing quote ends the word even with no blank after it: "a b"c gives a b, then c.
        // An unclosed quote takes the rest of the line.
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    *word = std::string(line.substr(0, end));
    return end;
}

size_t ReadArgument(std::string_view line, size_t at, std::string* word) {
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
        size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') ++backslashes, ++at;
        if (at < line.size() && line[at] == '"') {
            // Backslashes are special only before a quote: each pair gives one, and an odd one
            // left over makes the quote literal. Three and a quote give one backslash and a quote
            // character.
            word->append(backslashes / 2, '\\');
            if (backslashes % 2) {
                word->push_back('"');
            } else if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                // Inside quotes a doubled quote is a literal one and the quoting goes on: "a""b"
                // reads as a"b.
                word->push_back('"');
                ++at;
            } else {
                quoted = !quoted;
            }
            ++at;
        } else {
            word->append(backslashes, '\\');
            // The run of backslashes may have ended at a blank or the line's end, so the test is
            // repeated before taking a character.
            if (at < line.size() && (quoted || !IsBlank(line[at]))) word->push_back(line[at++]);
        }
    }
    return at;
}

bool Exists(const std::string& path, struct stat* info) { return stat(path.c_str(), info) == 0; }

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return Exists(path, &info) && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The entry of `directory` named `name`, exactly or else without regard to
// case (the first in name order when several differ only in case).
std::optional<std::string> FindEntry(const std::string& directory, const std::string& name) {
    std::string exact = directory + "/" + name;
    struct stat info;
    if (Exists(exact, &info)) return exact;
    // An empty directory stands for the root, so that joining gives /name; opendir needs it
    // spelled out.
    DIR* listing = opendir(directory.empty() ? "/" : directory.c_str());
    if (!listing) return std::nullopt;
    std::optional<std::string> found;
    // readdir promises no order, so the whole listing is read and the smallest name kept: README
    // before Readme.
    while (dirent* entry = readdir(listing))
        if (kernel::EqualAsciiNoCase(entry->d_name, name) && (!found || entry->d_name < *found))
            found = std::string(entry->d_name);
    closedir(listing);
    if (!found) return std::nullopt;
    return directory + "/" + *found;
}

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty parts are dropped: /usr//bin/ gives usr and bin.
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

Resolution CheckExecutable(const std::string& path) {
    if (IsExecutableFile(path)) return path;
    return static_cast<unsigned>(WINEXEC_NOT_EXECUTABLE);
}

Resolution ResolvePath(const std::string& program) {
    struct stat info;
    if (Exists(program, &info)) return CheckExecutable(program);
    auto parts = Components(program);
    // /Opt/Tool can become /opt/tool: the walk starts from the empty root, finds opt, then tool
    // within it. A relative path starts at the current directory.
    std::string at = program[0] == '/' ? "" : ".";
    for (size_t i = 0; i < parts.size(); ++i) {
        auto entry = FindEntry(at, parts[i]);
        bool last = i + 1 == parts.size();
        if (!entry) return static_cast<unsigned>(last ? WINEXEC_FILE_NOT_FOUND : WINEXEC_PATH_NOT_FOUND);
        if (!last && !(Exists(*entry, &info) && S_ISDIR(info.st_mode)))
            return static_cast<unsigned>(WINEXEC_PATH_NOT_FOUND);
        at = *entry;
    }
    return CheckExecutable(at);
}

Resolution ResolveOnPath(const std::string& program, std::string_view path) {
    bool foundUnusable = false;
    while (true) {
        size_t end = path.find(':');
        std::string directory(path.substr(0, end));
        // An empty entry in the path means the current directory.
        if (directory.empty()) directory = ".";
        if (auto entry = FindEntry(directory, program)) {
            if (IsExecutableFile(*entry)) return *entry;
            // The search goes on, since a later directory may hold one that runs; this only
            // decides the final code.
            foundUnusable = true;
        }
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return static_cast<unsigned>(foundUnusable ? WINEXEC_NOT_EXECUTABLE : WINEXEC_FILE_NOT_FOUND);
}

// strchr also matches the terminating zero, so that is ruled out first.
bool IsFieldCode(char c) { return c != '\0' && std::strchr("uUfFickdDnNvm", c) != nullptr; }

bool NeedsQuotes(std::string_view word) {
    // Without quotes an empty word would vanish when the line is split.
    return word.empty() || word.find_first_of(" \t\"") != std::string_view::npos;
}

// The program word knows no escapes: quotes around it are all there is.
std::string QuotedProgram(const std::string& program) {
    return NeedsQuotes(program) ? "\"" + program + "\"" : program;
}

std::string QuotedArgument(const std::string& word) {
    // Backslashes need no change here: with no quote in the word, none stands before one.
    if (!NeedsQuotes(word)) return word;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // So are those before the closing quote.
    quoted.append(2 * backslashes, '\\');
    quoted.push_back('"');
    return quoted;
}

// One word of an Exec line, with what is needed to tell an empty argument written as "", which is
// kept, from "%f", which is dropped.
struct ExecWord {
    std::string text;
    bool quoted = false;
    bool hadFieldCode = false;

    // A word of field codes only stands for nothing, quoted or not.
    bool Stays() const { return !text.empty() || (quoted && !hadFieldCode); }
};

bool IsQuotedEscape(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

ExecWord ReadExecWord(std::string_view exec, size_t* at) {
    ExecWord word;
    bool inQuotes = false;
    size_t i = *at;
    for (; i < exec.size() && (inQuotes || !IsBlank(exec[i])); ++i) {
        char c = exec[i];
        bool hasNext = i + 1 < exec.size();
        if (c == '"') {
            inQuotes = !inQuotes;
            word.quoted = true;
        } else if (c == '\\' && hasNext && (!inQuotes || IsQuotedEscape(exec[i + 1]))) {
            // Outside quotes a backslash takes whatever character is next, even a blank; inside,
            // only the four above, and otherwise it stands for itself.
            word.text.push_back(exec[++i]);
        } else if (c == '%' && hasNext && exec[i + 1] == '%') {
            word.text.push_back('%');
            ++i;
        } else if (c == '%' && hasNext && IsFieldCode(exec[i + 1])) {
            // The code yields no text, but the rest of its word stays: --file=%f leaves --file=.
            word.hadFieldCode = true;
            ++i;
        } else {
            word.text.push_back(c);
        }
    }
    *at = i;
    return word;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return words;
    std::string word;
    // This returns a length within the substring, ReadArgument a position in the whole line, hence
    // the different assignments.
    at += ReadProgramWord(line.substr(at), &word);
    words.push_back(word);
    while (true) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size()) break;
        word.clear();
        at = ReadArgument(line, at, &word);
        words.push_back(word);
    }
    return words;
}

Resolution ResolveProgram(const std::string& program, std::string_view path) {
    if (program.empty()) return static_cast<unsigned>(WINEXEC_FILE_NOT_FOUND);
    // A slash anywhere in the name rules out the search path, as in a shell.
    if (program.find('/') != std::string::npos) return ResolvePath(program);
    return ResolveOnPath(program, path);
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line.push_back(' ');
        line += i == 0 ? QuotedProgram(words[i]) : QuotedArgument(words[i]);
    }
    return line;
}

std::vector<std::string> SplitDesktopExec(std::string_view exec) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        while (at < exec.size() && IsBlank(exec[at])) ++at;
        if (at >= exec.size()) break;
        ExecWord word = ReadExecWord(exec, &at);
        if (word.Stays()) words.push_back(std::move(word.text));
    }
    return words;
}

}  // namespace platform::shell
