// Writes the seed corpora of the fuzz targets from the resources the
// program carries: write_fuzz_seeds DIR makes DIR/<target>/ for each target.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/resource_module.h"
#include "platform/windows.h"

namespace {

namespace fs = std::filesystem;
using platform::kernel::ResourceEntry;

constexpr WORD kDialogType = 5;
constexpr WORD kRcDataType = 10;
constexpr WORD kImageType = 300;
constexpr WORD kTextType = 301;

// A profile as the settings dialog and the clocks leave it.
constexpr const char kProfile[] =
    "[Settings]\r\nBrowserPath=/usr/bin/viewer\r\nTimeZone=20\r\nDST=1\r\nPassword=3B59\r\n"
    "; a comment\r\n[Clocks]\r\nclockcity0=Tokyo\r\nclockadjust0=-300\r\n\r\n[Empty]\r\n";

// The size test comes first, so a resource shorter than the prefix, even an empty one, is refused
// before std::equal could read past its end.
bool StartsWith(std::span<const BYTE> data, std::initializer_list<BYTE> prefix) {
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

// The targets a resource seeds.
std::vector<std::string> TargetsOf(const ResourceEntry& entry) {
    // A type is either a number or a name; a resource whose type is a name seeds no target.
    const WORD* type = std::get_if<WORD>(&entry.type);
    if (!type) return {};
    switch (*type) {
    case kDialogType: return {"dialog_template"};
    case kRcDataType: return {"tables"};
    case kTextType: return {"texts"};
    case kImageType:
        // The first bytes decide, since resources of this one type can hold either format. Each
        // match feeds two targets with the same bytes, while an image of another kind seeds none.
        if (StartsWith(entry.data, {'B', 'M'})) return {"dib_file", "rle8"};
        if (StartsWith(entry.data, {0xFF, 0xD8})) return {"jpeg8", "jpeg24"};
        return {};
    default: return {};
    }
}

// A named resource keeps its name as the file name. A numbered one gets its position added, so id
// 7 at position 12 becomes "#7-12" and a repeated id still gives separate files.
std::string NameOf(const ResourceEntry& entry, size_t index) {
    if (const std::string* name = std::get_if<std::string>(&entry.name)) return *name;
    return "#" + std::to_string(std::get<WORD>(entry.name)) + "-" + std::to_string(index);
}

void Write(const fs::path& file, const void* data, size_t size) {
    std::ofstream(file, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const auto* module = platform::kernel::ModuleFor(GetProgramInstance());
    std::map<std::string, int> written;
    // The first null entry ends the walk, so the position doubles as the unique number that NameOf
    // uses.
    for (size_t i = 0; const ResourceEntry* entry = module->EntryAt(i); ++i) {
        for (const std::string& target : TargetsOf(*entry)) {
            fs::create_directories(root / target);
            Write(root / target / NameOf(*entry, i), entry->data.data(), entry->data.size());
            ++written[target];
        }
    }
    fs::create_directories(root / "profile");
    // The size leaves out the literal's closing NUL, which is no part of the profile text.
    Write(root / "profile" / "quor.ini", kProfile, sizeof kProfile - 1);
    ++written["profile"];
    for (const auto& [target, count] : written) std::printf("%s: %d seeds\n", target.c_str(), count);
    return 0;
}
