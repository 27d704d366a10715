#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/res_file.h"

extern "C" const BYTE program_resources_begin[];
extern "C" const BYTE program_resources_end[];

namespace {

using platform::kernel::ParseResFile;
using platform::kernel::ResourceEntry;
using platform::kernel::ResourceId;

std::span<const BYTE> EmbeddedFile() {
    return {program_resources_begin, static_cast<size_t>(program_resources_end - program_resources_begin)};
}

bool SameEntry(const ResourceEntry& a, const ResourceEntry& b) {
    return a.type == b.type && a.name == b.name && a.data.data() == b.data.data() &&
           a.data.size() == b.data.size();
}

TEST(ResFile, ReadsEveryEntryButTheMarker) {
    auto entries = ParseResFile(EmbeddedFile());
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.front().type, ResourceId{WORD{0}});
    bool hasNamedType = false;
    for (const ResourceEntry& entry : entries)
        hasNamedType |= entry.type == ResourceId{std::string("MYTYPE")};
    EXPECT_TRUE(hasNamedType);
}

// Whatever the damage, the entries read are the whole ones before it.
TEST(ResFile, TruncatedFileGivesTheEntriesBeforeTheCut) {
    auto file = EmbeddedFile();
    auto whole = ParseResFile(file);
    for (size_t length = 0; length < file.size(); ++length) {
        auto entries = ParseResFile(file.first(length));
        ASSERT_LE(entries.size(), whole.size());
        for (size_t i = 0; i < entries.size(); ++i) ASSERT_TRUE(SameEntry(entries[i], whole[i]));
    }
}

TEST(ResFile, StopsAtSizesThatRunPastTheFile) {
    auto file = EmbeddedFile();
    std::vector<BYTE> damaged(file.begin(), file.end());
    auto whole = ParseResFile(file);
    // The second entry (the first after the marker) claims more data than
    // there is, so nothing after the marker can be trusted.
    size_t second = 32;
    damaged[second + 3] = 0x7F;
    EXPECT_TRUE(ParseResFile(damaged).empty());
    // A header size too small to hold the names is damage too.
    damaged = std::vector<BYTE>(file.begin(), file.end());
    damaged[second + 4] = 10;
    damaged[second + 5] = damaged[second + 6] = damaged[second + 7] = 0;
    EXPECT_TRUE(ParseResFile(damaged).empty());
}

TEST(ResFile, NameWithoutTerminatorIsDamage) {
    // One header of 32 bytes whose type runs on to the end of the header.
    std::vector<BYTE> file(32, 'A');
    file[0] = file[1] = file[2] = file[3] = 0;  // no data
    file[4] = 32;
    file[5] = file[6] = file[7] = 0;
    EXPECT_TRUE(ParseResFile(file).empty());
}

}  // namespace
