// The stored form of the password: its exact digits, the way back, and the
// mask the profile may set.
#include <string>

#include "dialogs/password_scrambling.h"
#include "program_dialogs.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

std::string Scrambled(std::string clear) {
    return static_cast<LPCSTR>(ScramblePassword(clear.data(), static_cast<int>(clear.size())));
}

// The bytes the digits stand for.
std::string Unscrambled(std::string stored) {
    UnscramblePassword(stored.data(), static_cast<int>(stored.size()));
    return stored.c_str();
}

struct StoredForm {
    const char* name;
    std::string clear;
    std::string stored;
};

using PasswordScramblingTest = ProgramDialogTest;

class StoredFormTest : public ProgramDialogTest, public ::testing::WithParamInterface<StoredForm> {};

TEST_P(StoredFormTest, IsTwoDigitsPerByteAndComesBack) {
    EXPECT_EQ(Scrambled(GetParam().clear), GetParam().stored);
    EXPECT_EQ(GetParam().stored.size(), 2 * GetParam().clear.size());
    EXPECT_EQ(Unscrambled(GetParam().stored), GetParam().clear);
}

// With the built-in mask 0x5A.
INSTANTIATE_TEST_SUITE_P(
    Passwords, StoredFormTest,
    ::testing::Values(StoredForm{"TwoLetters", "ab", "3B59"}, StoredForm{"Word", "Secret", "096C0F7D186C"},
                      // The mask itself scrambles to a 0 byte, which still takes two digits.
                      StoredForm{"ScrambledZero", "Z", "00"}, StoredForm{"ZeroThenMore", "ZZ", "005A"},
                      // Bytes of 128 and more keep the sign of their high half: "(" to "/".
                      StoredForm{"HighByte", "\xC0", ")A"}, StoredForm{"Accented", "caf\xE9", "39583E-7"},
                      StoredForm{"HighBytesOnly", "\x80\xFF", "-A25"}),
    testing_support::ByCaseName());

TEST_F(PasswordScramblingTest, EveryByteValueSurvivesTheRoundTrip) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    std::string stored = Scrambled(everyByte);
    EXPECT_EQ(stored.size(), 2 * everyByte.size());
    EXPECT_EQ(Unscrambled(stored), everyByte);
}

TEST_F(PasswordScramblingTest, AnOddLastDigitIsIgnored) {
    EXPECT_EQ(Unscrambled("3B59F"), "ab");
    EXPECT_EQ(Unscrambled("3"), "");
    EXPECT_EQ(Unscrambled(""), "");
}

TEST_F(PasswordScramblingTest, UnscramblingWorksInTheCallersBuffer) {
    char text[] = "3B59";
    UnscramblePassword(text, 4);
    EXPECT_STREQ(text, "ab");
}

// What the user typed, in UTF-8, against what the profile holds: a
// password the code page can hold keeps the form older profiles have; any
// other keeps every character after the marker.
struct TypedPassword {
    const char* name;
    std::string typed;
    std::string stored;
};

class TypedPasswordTest : public ProgramDialogTest, public ::testing::WithParamInterface<TypedPassword> {};

TEST_P(TypedPasswordTest, IsStoredSoThatItComesBackAsTyped) {
    const std::string stored = static_cast<LPCSTR>(StoredPassword(GetParam().typed.c_str()));
    if (!GetParam().stored.empty()) {
        EXPECT_EQ(stored, GetParam().stored);
    }
    EXPECT_EQ(static_cast<LPCSTR>(UnscrambledPassword(stored.c_str())), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TypedPasswordTest,
    ::testing::Values(TypedPassword{"Ascii", "ab", "3B59"},
                      // "café": é is in the code page, stored as its byte E9 as before.
                      TypedPassword{"CodePage", "caf\xC3\xA9", "39583E-7"},
                      TypedPassword{"Euro", "\xE2\x82\xAC", "-A"},
                      // "пароль"
                      TypedPassword{"Cyrillic", "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C", ""},
                      // "密码"
                      TypedPassword{"Chinese", "\xE5\xAF\x86\xE7\xA0\x81", ""},
                      // A character outside the basic plane, and one of the code page beside it.
                      TypedPassword{"Emoji", "\xF0\x9F\x94\x91\xC3\xA9", ""}),
    testing_support::ByCaseName());

TEST_F(PasswordScramblingTest, OnlyAPasswordOutsideTheCodePageCarriesTheMarker) {
    EXPECT_EQ(std::string(StoredPassword("\xD0\xBF")).rfind("U8:", 0), 0u);
    EXPECT_EQ(std::string(StoredPassword("pw")).find("U8:"), std::string::npos);
    // A profile written before: its password in the code page, unmarked.
    EXPECT_EQ(static_cast<LPCSTR>(UnscrambledPassword("39583E-7")), std::string("caf\xC3\xA9"));
}

TEST_F(PasswordScramblingTest, TheProfileMayChooseTheMask) {
    Store("PasswordMask", "0");
    EXPECT_EQ(Scrambled("ab"), "6103");
    EXPECT_EQ(Unscrambled("6103"), "ab");
}

}  // namespace
}  // namespace program_dialogs
