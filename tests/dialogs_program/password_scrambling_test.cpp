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

std::string Unscrambled(const std::string& stored) {
    return static_cast<LPCSTR>(UnscrambledPassword(stored.c_str()));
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

TEST_F(PasswordScramblingTest, TheProfileMayChooseTheMask) {
    Store("PasswordMask", "0");
    EXPECT_EQ(Scrambled("ab"), "6103");
    EXPECT_EQ(Unscrambled("6103"), "ab");
}

}  // namespace
}  // namespace program_dialogs
