/*
 * Turns the bytes of a compiled resource file into a list of entries and compares the ids that
 * name them. ParseResFile walks the file header by header, and ReadIdField takes the type and then
 * the name from each. Ids made from API arguments have the same variant form, so SameResourceId
 * can match the two. Entry data stays a view into the caller's bytes, which must outlive the
 * entries.
 */
#include "platform/kernel/res_file.h"

#include <charconv>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

constexpr size_t kFixedHeaderFields = 16;  // DataVersion .. Characteristics
constexpr WORD kOrdinalMark = 0xFFFF;

size_t AlignToDword(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Reads a type or name field of a header; moves `offset` past it. False when
// the field runs past the header.
bool ReadIdField(std::span<const BYTE> header, size_t& offset, ResourceId& id) {
    if (offset + 2 > header.size()) return false;
    if (ReadWord(header, offset) == kOrdinalMark) {
        if (offset + 4 > header.size()) return false;
        id = ReadWord(header, offset + 2);
        offset += 4;
        return true;
    }
    for (size_t end = offset; end + 2 <= header.size(); end += 2) {
        if (ReadWord(header, end) == 0) {
            id = AnsiFromUtf16(header.subspan(offset), (end - offset) / 2);
            offset = end + 2;
            return true;
        }
    }
    return false;
}

bool IsMarkerEntry(const ResourceEntry& entry) {
    return entry.data.empty() && entry.type == ResourceId{WORD{0}} &&
           entry.name == ResourceId{WORD{0}};
}

}  // namespace

WORD ReadWord(std::span<const BYTE> bytes, size_t offset) {
    return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

DWORD ReadDword(std::span<const BYTE> bytes, size_t offset) {
    return ReadWord(bytes, offset) | (static_cast<DWORD>(ReadWord(bytes, offset + 2)) << 16);
}

std::vector<ResourceEntry> ParseResFile(std::span<const BYTE> file) {
    std::vector<ResourceEntry> entries;
    size_t offset = 0;
    while (offset + 8 <= file.size()) {
        size_t dataSize = ReadDword(file, offset);
        size_t headerSize = ReadDword(file, offset + 4);
        // The header is checked against the bytes left before the data is, so the second
        // subtraction cannot wrap below zero, and no sum of untested sizes is formed.
        if (headerSize < 8 || headerSize > file.size() - offset ||
            dataSize > file.size() - offset - headerSize)
            break;
        auto header = file.subspan(offset, headerSize);
        ResourceEntry entry;
        size_t field = 8;
        if (!ReadIdField(header, field, entry.type) || !ReadIdField(header, field, entry.name))
            break;
        // The fixed fields start at the next DWORD boundary, counted from the start of the header:
        // a name ending at 14 puts them at 16.
        field = AlignToDword(field);
        if (field + kFixedHeaderFields > header.size()) break;
        entry.language = ReadWord(header, field + 6);
        entry.data = file.subspan(offset + headerSize, dataSize);
        if (!IsMarkerEntry(entry)) entries.push_back(std::move(entry));
        // The next header starts on a DWORD boundary. As a header has at least 8 bytes, each pass
        // moves forward and the loop ends.
        offset = AlignToDword(offset + headerSize + dataSize);
    }
    return entries;
}

ResourceId ResourceIdFromArgument(LPCSTR argument) {
    if (IS_INTRESOURCE(argument)) return static_cast<WORD>(reinterpret_cast<uintptr_t>(argument));
    std::string_view text(argument);
    if (text.size() > 1 && text[0] == '#') {
        WORD ordinal = 0;
        auto digits = text.substr(1);
        // "#12" gives ordinal 12; "#12x" has a tail and "#70000" does not fit a WORD, so both stay
        // texts, "#" included.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
        if (error == std::errc() && end == digits.data() + digits.size()) return ordinal;
    }
    return std::string(text);
}

bool SameResourceId(const ResourceId& a, const ResourceId& b) {
    // An ordinal never matches a text, and with the kinds equal std::get on b cannot throw.
    if (a.index() != b.index()) return false;
    if (auto* text = std::get_if<std::string>(&a))
        return CompareAnsiNoCase(*text, std::get<std::string>(b)) == 0;
    return a == b;
}

}  // namespace platform::kernel
