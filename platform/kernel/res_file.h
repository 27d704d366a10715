// The compiled resource file the program carries: a sequence of entries, each
// a header naming its type, name and language, then its data.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace platform::kernel {

// A resource type or name: a 16-bit ordinal or a text.
using ResourceId = std::variant<WORD, std::string>;

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    std::span<const BYTE> data;  // inside the file, never copied
};

// Reads every entry up to the end of the file or the first damaged one; the
// empty entry that opens a resource file is left out.
std::vector<ResourceEntry> ParseResFile(std::span<const BYTE> file);

// The id an API argument names: MAKEINTRESOURCE(n) and "#n" are ordinal n.
ResourceId ResourceIdFromArgument(LPCSTR argument);

// Texts match without regard to case.
bool SameResourceId(const ResourceId& a, const ResourceId& b);

// Little-endian reads from resource data; the caller checks the bounds.
WORD ReadWord(std::span<const BYTE> bytes, size_t offset);
DWORD ReadDword(std::span<const BYTE> bytes, size_t offset);

}  // namespace platform::kernel
