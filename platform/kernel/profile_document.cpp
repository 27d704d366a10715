/*
 * Parses profile text into a list of lines, answers lookups by scanning those lines afresh, and
 * joins them again for writing. There is no index beside the lines, so an edit is just a line
 * replaced, inserted or erased, and the next lookup sees it. Lookups go in two steps: FindSection
 * yields a range of line numbers, and FindKey searches inside it. A range or line number holds
 * only until the next edit, so each public method finds its own. The parsing helpers return views
 * into the line they are given, which the public methods copy into strings before returning.
 */
#include "platform/kernel/profile_document.h"

#include "platform/kernel/ansi.h"

namespace platform::kernel {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    // Blank text has no last non-blank either, so it must return before the length is computed.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "[name]" gives name; a line that is no section header gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // Without a closing bracket the count is huge and substr stops at the end of the line, so
    // "[abc" also gives "abc". Text after the bracket is ignored.
    return Trim(line.substr(1, line.find(']') - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key=value"; comments and lines without '=' hold no key.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    std::string_view trimmed = Trim(line);
    size_t equals = trimmed.find('=');
    // Only the first '=' splits the line, so "a=b=c" is key "a" with value "b=c", and "=x" has an
    // empty key.
    if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

// Both ends must be the same quote character, and two characters are needed so that a lone quote
// is not taken for a pair.
std::string_view Unquote(std::string_view value) {
    bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                  value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

bool SameName(std::string_view a, std::string_view b) { return CompareAnsiNoCase(a, b) == 0; }

// A value that reading would change (blanks at either end, a pair of
// enclosing quotes) is stored in quotes of its own, which reading takes off.
std::string StoredForm(std::string_view value) {
    // For example, "a" with its quotes is stored with a second pair around it, and Unquote takes
    // off just the outer one.
    if (value.empty() || (Trim(value) == value && Unquote(value) == value)) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

std::string KeyLineText(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + StoredForm(value);
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view text) {
    ProfileDocument document;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            // One line end serves the whole document: a single CRLF line makes Text end every line
            // with CRLF.
            document.m_lineEnd = "\r\n";
        }
        document.m_lines.emplace_back(line);
        // A final line break adds no empty line: "a\n" and "a" both give one line, and Text ends
        // either with a break.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return document;
}

std::string ProfileDocument::Text() const {
    std::string text;
    for (const std::string& line : m_lines) text += line + m_lineEnd;
    return text;
}

std::optional<ProfileDocument::Range> ProfileDocument::FindSection(std::string_view section) const {
    // The first matching header wins; a later section of the same name is listed by Sections but
    // not searched.
    for (size_t header = 0; header < m_lines.size(); ++header) {
        auto name = SectionName(m_lines[header]);
        if (!name || !SameName(*name, section)) continue;
        size_t end = header + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end])) ++end;
        return Range{header, end};
    }
    return std::nullopt;
}

std::optional<size_t> ProfileDocument::FindKey(const Range& range, std::string_view key) const {
    for (size_t line = range.header + 1; line < range.end; ++line) {
        auto entry = ParseKeyLine(m_lines[line]);
        if (entry && SameName(entry->key, key)) return line;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::Value(std::string_view section,
                                                  std::string_view key) const {
    auto range = FindSection(section);
    auto line = range ? FindKey(*range, key) : std::nullopt;
    if (!line) return std::nullopt;
    // FindKey returns only lines that parse as key lines, so the result can be dereferenced
    // unchecked.
    return std::string(Unquote(ParseKeyLine(m_lines[*line])->value));
}

std::vector<std::string> ProfileDocument::Sections() const {
    std::vector<std::string> names;
    for (const std::string& line : m_lines)
        if (auto name = SectionName(line)) names.emplace_back(*name);
    return names;
}

std::vector<std::string> ProfileDocument::Keys(std::string_view section) const {
    auto range = FindSection(section);
    if (!range) return {};
    std::vector<std::string> keys;
    for (size_t line = range->header + 1; line < range->end; ++line)
        if (auto entry = ParseKeyLine(m_lines[line])) keys.emplace_back(entry->key);
    return keys;
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key,
                               std::string_view value) {
    auto range = FindSection(section);
    if (!range) {
        // A blank line sets the new section off, unless the file is empty or already ends in one.
        if (!m_lines.empty() && !Trim(m_lines.back()).empty()) m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(KeyLineText(key, value));
        return;
    }
    if (auto line = FindKey(*range, key)) {
        // The key keeps the spelling it has in the file.
        m_lines[*line] = KeyLineText(ParseKeyLine(m_lines[*line])->key, value);
        return;
    }
    // A new key follows the section's last key, ahead of any blank lines and
    // comments that lead into the next section.
    size_t after = range->header + 1;
    // With the header at 0, a key at 1, a comment at 2 and a blank at 3, the new key goes in at 2.
    // A section without keys gets it right under its header.
    for (size_t line = after; line < range->end; ++line)
        if (ParseKeyLine(m_lines[line])) after = line + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after), KeyLineText(key, value));
}

bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
    auto range = FindSection(section);
    auto line = range ? FindKey(*range, key) : std::nullopt;
    if (!line) return false;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool ProfileDocument::RemoveSection(std::string_view section) {
    auto range = FindSection(section);
    if (!range) return false;
    // The range runs up to the next header, so comments and blank lines ahead of that header go
    // too.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

}  // namespace platform::kernel
