// Inside KERNEL: the text of a private profile file, kept line by line as it
// was written, so that a change rewrites only the lines it concerns and every
// other section, key, comment and blank line stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::kernel {

class ProfileDocument {
public:
    static ProfileDocument Parse(std::string_view text);
    std::string Text() const;

    // Sections and keys match without regard to case. A value is read
    // without its surrounding blanks and without one pair of enclosing quotes.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Stored so that Value reads it back as it was given.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Both return false when there was nothing to remove.
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

private:
    struct Range {
        size_t header;
        size_t end;  // the next section's header, or the end of the file
    };
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<std::string> m_lines;
    std::string m_lineEnd = "\n";
};

}  // namespace platform::kernel
