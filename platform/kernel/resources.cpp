// FindResource and its family over the resource file embedded in the program.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/kernel/ansi.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_module.h"
#include "platform/kernel/start_trace.h"

extern "C" const BYTE program_resources_begin[];
extern "C" const BYTE program_resources_end[];

namespace platform::kernel {
namespace {

// A module handle is only ever compared, never dereferenced.
const HINSTANCE kProgramInstance = reinterpret_cast<HINSTANCE>(uintptr_t{1});

const ResourceModule& EmbeddedModule() {
    static const ResourceModule module(std::span<const BYTE>(
        program_resources_begin, static_cast<size_t>(program_resources_end - program_resources_begin)));
    return module;
}

std::optional<ResourceModule> g_replacement;

const ResourceModule& ProgramModule() { return g_replacement ? *g_replacement : EmbeddedModule(); }

// An HRSRC is the entry's index + 1.
const ResourceEntry* EntryFor(HINSTANCE instance, HRSRC resource) {
    const ResourceModule* module = ModuleFor(instance);
    auto index = reinterpret_cast<uintptr_t>(resource);
    return module && index > 0 ? module->EntryAt(index - 1) : nullptr;
}

// A freed resource is discarded, as Windows discards one: the pages wholly
// its own leave the program's memory, and the kernel reads them from the
// program's file again when the resource is next used. The calendar and
// the globe's pictures are read at start and then lie idle for hours.
// Resources put in place of the embedded ones have no file behind them and
// stay as they are.
void Discard(std::span<const BYTE> data) {
    const auto begin = reinterpret_cast<uintptr_t>(data.data()), end = begin + data.size();
    if (begin < reinterpret_cast<uintptr_t>(program_resources_begin) ||
        end > reinterpret_cast<uintptr_t>(program_resources_end))
        return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

constexpr int kStringsPerBlock = 16;

// A string-table block holds 16 counted UTF-16 strings, the empty ones as a
// bare zero count.
std::optional<std::string> StringFromBlock(std::span<const BYTE> block, int position) {
    size_t offset = 0;
    for (int i = 0; offset + 2 <= block.size(); ++i) {
        size_t units = ReadWord(block, offset);
        offset += 2;
        if (units > (block.size() - offset) / 2) return std::nullopt;
        if (i == position) {
            if (units == 0) return std::nullopt;
            return AnsiFromUtf16(block.subspan(offset), units);
        }
        offset += units * 2;
    }
    return std::nullopt;
}

}  // namespace

ResourceModule::ResourceModule(std::span<const BYTE> resFile) : m_entries(ParseResFile(resFile)) {}

std::optional<size_t> ResourceModule::Find(const ResourceId& type, const ResourceId& name) const {
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const ResourceEntry& entry) {
        return SameResourceId(entry.type, type) && SameResourceId(entry.name, name);
    });
    if (found == m_entries.end()) return std::nullopt;
    return static_cast<size_t>(found - m_entries.begin());
}

const ResourceEntry* ResourceModule::EntryAt(size_t index) const {
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

void ReplaceProgramResources(std::span<const BYTE> resFile) {
    if (resFile.empty())
        g_replacement.reset();
    else
        g_replacement.emplace(resFile);
}

const ResourceModule* ModuleFor(HINSTANCE instance) {
    return instance == kProgramInstance ? &ProgramModule() : nullptr;
}

std::optional<std::span<const BYTE>> FindResourceData(HINSTANCE instance, LPCSTR name,
                                                      LPCSTR type) {
    const ResourceEntry* entry = EntryFor(instance, FindResource(instance, name, type));
    if (!entry) return std::nullopt;
    return entry->data;
}

}  // namespace platform::kernel

using namespace platform::kernel;

HINSTANCE GetProgramInstance() { return kProgramInstance; }

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    platform::start_trace::Span span("resources");
    const ResourceModule* resources = ModuleFor(module);
    if (!resources || !name || !type) return nullptr;
    auto index = resources->Find(ResourceIdFromArgument(type), ResourceIdFromArgument(name));
    return index ? reinterpret_cast<HRSRC>(*index + 1) : nullptr;
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    const ResourceEntry* entry = EntryFor(module, resource);
    return entry ? AddResourceView(entry->data) : nullptr;
}

void* LockResource(HGLOBAL loaded) { return GlobalLock(loaded); }

BOOL UnlockResource(HGLOBAL loaded) { return GlobalUnlock(loaded); }

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    const ResourceEntry* entry = EntryFor(module, resource);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

// As documented, FALSE reports success.
BOOL FreeResource(HGLOBAL loaded) {
    const auto data = RemoveResourceView(loaded);
    if (!data) return TRUE;
    Discard(*data);
    return FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (id > 0xFFFF) return 0;
    auto block = FindResourceData(module, MAKEINTRESOURCE(id / kStringsPerBlock + 1), RT_STRING);
    if (!block) return 0;
    auto text = StringFromBlock(*block, static_cast<int>(id % kStringsPerBlock));
    if (!text) return 0;
    size_t copied = std::min(text->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text->data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
