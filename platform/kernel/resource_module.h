// Inside KERNEL: the resources of a module and the look-up FindResource makes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/kernel/res_file.h"

namespace platform::kernel {

class ResourceModule {
public:
    explicit ResourceModule(std::span<const BYTE> resFile);

    // The first entry of that type and name, in file order.
    std::optional<size_t> Find(const ResourceId& type, const ResourceId& name) const;
    const ResourceEntry* EntryAt(size_t index) const;

private:
    std::vector<ResourceEntry> m_entries;
};

// For tests and tools: the program's resources come from this file (which
// the caller keeps) instead of the embedded one; an empty span goes back to
// the embedded file. Resources loaded before must not be used after.
void ReplaceProgramResources(std::span<const BYTE> resFile);

// The module an instance handle stands for; null for any other handle.
const ResourceModule* ModuleFor(HINSTANCE instance);

// The data of the resource FindResource would find.
std::optional<std::span<const BYTE>> FindResourceData(HINSTANCE instance, LPCSTR name,
                                                      LPCSTR type);

}  // namespace platform::kernel
