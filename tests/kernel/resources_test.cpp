/*
 * Checks how the kernel layer finds, loads, sizes and frees resources linked into the test
 * program, and how it reads string tables. Data is reached in a fixed order: FindResource gives an
 * HRSRC, LoadResource a handle from it, LockResource a pointer, while SizeofResource takes the
 * HRSRC. Table-driven suites hold the lookups and strings, and plain tests cover handle lifetime
 * and refused arguments.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/kernel.h"
#include "support/case_names.h"

extern "C" const BYTE program_resources_begin[];
extern "C" const BYTE program_resources_end[];

namespace {

const LPCSTR kImageType = MAKEINTRESOURCE(300);
const LPCSTR kTextType = MAKEINTRESOURCE(301);

// The text is copied while the handle is still valid, since a freed handle no longer locks. Its
// length comes from SizeofResource, so surplus bytes would show up in a comparison. The resource
// must have been found.
std::string DataOf(HRSRC resource) {
    HINSTANCE module = GetProgramInstance();
    HGLOBAL loaded = LoadResource(module, resource);
    auto* data = static_cast<const char*>(LockResource(loaded));
    std::string text(data, SizeofResource(module, resource));
    UnlockResource(loaded);
    FreeResource(loaded);
    return text;
}

struct Lookup {
    const char* label;
    LPCSTR name;
    LPCSTR type;
    const char* data;  // null: not found
};

// Named after what is looked up, since `name` is the resource's own.
std::string NameOfCase(const Lookup& lookup) { return lookup.label; }

class ResourceLookup : public testing::TestWithParam<Lookup> {};

TEST_P(ResourceLookup, FindsByNameAndTypeWithoutRegardToCase) {
    const Lookup& lookup = GetParam();
    HRSRC resource = FindResource(GetProgramInstance(), lookup.name, lookup.type);
    if (!lookup.data) {
        EXPECT_EQ(resource, nullptr);
        return;
    }
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(DataOf(resource), std::string(lookup.data, std::strlen(lookup.data)));
}

// "#132" means the same as ordinal 132, while plain "132" is a name and matches nothing. In RcData
// the literal is split because a, b and c are hex digits and would otherwise extend the \xFF
// escape.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourceLookup,
    testing::Values(Lookup{"AsWritten", "Logo", kImageType, "BM\x02\x01"},
                    Lookup{"LowerCase", "logo", kImageType, "BM\x02\x01"},
                    Lookup{"Ordinal", MAKEINTRESOURCE(132), kImageType, "named by number"},
                    Lookup{"HashOrdinal", "#132", kImageType, "named by number"},
                    Lookup{"DigitsAreAName", "132", kImageType, nullptr},
                    Lookup{"RcData", "ktable", RT_RCDATA, "\xFF\xFF" "abc"},
                    Lookup{"TextType", "c111", kTextType, ";111\r\n\tArea\t1\r\n"},
                    Lookup{"NamedType", "THING", "mytype", "custom type"},
                    Lookup{"HashType", "Logo", "#300", "BM\x02\x01"},
                    Lookup{"OtherType", "Logo", kTextType, nullptr},
                    Lookup{"Missing", "GLOBE00", kImageType, nullptr},
                    Lookup{"NullName", nullptr, kImageType, nullptr}),
    testing_support::ByCaseName());

TEST(Resources, DataIsUsedInPlaceAtOneAddress) {
    HINSTANCE module = GetProgramInstance();
    HRSRC resource = FindResource(module, "Logo", kImageType);
    HGLOBAL first = LoadResource(module, resource);
    HGLOBAL second = LoadResource(module, resource);
    auto* a = static_cast<const BYTE*>(LockResource(first));
    auto* b = static_cast<const BYTE*>(LockResource(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(LockResource(first), a);
    EXPECT_GE(a, program_resources_begin);
    // The end symbol lies one past the last byte, so data may finish exactly there.
    EXPECT_LE(a + SizeofResource(module, resource), program_resources_end);
    // Two unlocks for first, which was locked twice, and one for second.
    UnlockResource(first);
    UnlockResource(first);
    UnlockResource(second);
    // FreeResource returns FALSE on success.
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(FreeResource(second), FALSE);
}

TEST(Resources, FreedResourceIsNoLongerValid) {
    HINSTANCE module = GetProgramInstance();
    HGLOBAL loaded = LoadResource(module, FindResource(module, "Logo", kImageType));
    ASSERT_EQ(FreeResource(loaded), FALSE);
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_NE(FreeResource(loaded), FALSE);
}

TEST(Resources, OnlyTheProgramModuleHasResources) {
    EXPECT_NE(GetProgramInstance(), nullptr);
    auto other = reinterpret_cast<HINSTANCE>(uintptr_t{7});
    EXPECT_EQ(FindResource(nullptr, "Logo", kImageType), nullptr);
    EXPECT_EQ(FindResource(other, "Logo", kImageType), nullptr);
    // A resource that does exist, so the failures below come from the other module alone.
    HRSRC resource = FindResource(GetProgramInstance(), "Logo", kImageType);
    EXPECT_EQ(LoadResource(other, resource), nullptr);
    EXPECT_EQ(SizeofResource(other, resource), 0u);
    EXPECT_EQ(LoadResource(GetProgramInstance(), nullptr), nullptr);
}

struct StringCase {
    const char* name;
    UINT id;
    int size;
    const char* text;
    int length;
};

class StringTable : public testing::TestWithParam<StringCase> {};

TEST_P(StringTable, LoadsWindows1252TextCutToTheBuffer) {
    const StringCase& c = GetParam();
    char buffer[64];
    // Filled with x so that a terminator found by the comparison must have been written by
    // LoadString, even for the empty results.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(GetProgramInstance(), c.id, buffer, c.size), c.length);
    EXPECT_STREQ(buffer, c.text);
}

// Strings are stored in blocks of 16 with block number id / 16 + 1: id 1 is in block 1, 17 in
// block 2, and 2 shares block 1 but has no text. A size of 5 leaves room for 4 characters and the
// terminator, hence "0123".
INSTANTIATE_TEST_SUITE_P(
    Entries, StringTable,
    testing::Values(StringCase{"FirstBlock", 1, 64, "First", 5},
                    StringCase{"SecondBlock", 17, 64, "In the second block", 19},
                    StringCase{"CodePage", 300, 64, "C\xF4te d\x92Ivoire \x80", 15},
                    StringCase{"OutsideCodePage", 301, 64, "Smile ? end", 11},
                    StringCase{"CutToSizeLessOne", 302, 5, "0123", 4},
                    StringCase{"OneByteBuffer", 302, 1, "", 0},
                    StringCase{"MissingInPresentBlock", 2, 64, "", 0},
                    StringCase{"MissingBlock", 999, 64, "", 0}),
    testing_support::ByCaseName());

TEST(StringTable, RejectsMissingBuffer) {
    EXPECT_EQ(LoadString(GetProgramInstance(), 1, nullptr, 10), 0);
    char buffer[4] = "abc";
    // With size 0 not even a terminator fits, so the buffer stays as it was.
    EXPECT_EQ(LoadString(GetProgramInstance(), 1, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc");
}

}  // namespace
