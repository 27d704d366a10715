// Start-up: the command-line switches and the colour check.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/saver_app.h"
#include "platform/display.h"
#include "platform/user/hooks.h"
#include "support/test_support.h"
#include "support/case_names.h"

namespace {

// Checks how start-up reads its command line and whether it goes on at a given colour depth. The
// switch tests call MatchesSwitch directly on a table of lines. The others set a display depth,
// run InitInstance through the fixture's Start and judge the outcome by what it leaves behind: its
// result, the recorded message boxes, the profile file or the dialog's caption. Display depth,
// message boxes and dialog hook are shared state that outlives a test, so the fixtures reset them.
struct SwitchCase {
    const char* name;
    const char* commandLine;
    bool matchesS;
    bool matchesC;
};

class MatchesSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(MatchesSwitchTest, LooksAtOneCharacterAfterADashOrSlashOtherwiseTheWholeLine) {
    const SwitchCase& c = GetParam();
    EXPECT_EQ(MatchesSwitch(c.commandLine, "s"), c.matchesS) << '"' << c.commandLine << '"';
    EXPECT_EQ(MatchesSwitch(c.commandLine, "c"), c.matchesC) << '"' << c.commandLine << '"';
}

// After a dash or slash only the next character counts, in either case, so "/save" matches s by
// its "s". Without that prefix the whole line must equal the letter: "save" and "s more" fail, and
// so does " /s", because its first character is a space.
INSTANTIATE_TEST_SUITE_P(CommandLines, MatchesSwitchTest,
                         ::testing::Values(SwitchCase{"LetterS", "s", true, false},
                                           SwitchCase{"CapitalS", "S", true, false},
                                           SwitchCase{"SlashS", "/s", true, false},
                                           SwitchCase{"DashCapitalS", "-S", true, false},
                                           SwitchCase{"SlashSAndMore", "/s1", true, false},
                                           SwitchCase{"SlashSave", "/save", true, false},
                                           SwitchCase{"LetterC", "c", false, true},
                                           SwitchCase{"SlashC", "/c", false, true},
                                           SwitchCase{"DashCapitalC", "-C", false, true},
                                           SwitchCase{"SlashCWithAWindow", "/c:1234", false, true},
                                           SwitchCase{"SpaceBeforeTheSlash", " /s", false, false},
                                           SwitchCase{"LetterSAndAWord", "s more", false, false},
                                           SwitchCase{"SlashAlone", "/", false, false},
                                           SwitchCase{"SlashP", "/p", false, false},
                                           SwitchCase{"WordSave", "save", false, false},
                                           SwitchCase{"Empty", "", false, false}),
                         testing_support::ByCaseName());

class ColourCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        testing_support::ClearMessageBoxes();
    }
    void TearDown() override { platform::display::Configure(0, 0, 24); }

    // The application object is gone when this returns, so tests can check only the result and
    // what was recorded outside it.
    BOOL Start(const char* commandLine) {
        SaverApp app;
        app.m_lpCmdLine = commandLine;
        return app.InitInstance();
    }
};

// Four bits give 2^4 = 16 colours, below the 256 needed. SetUp has cleared the configuration
// directory, so a profile found afterwards would have come from this start.
TEST_F(ColourCheckTest, SixteenColoursAreRefusedWithAMessageAndNoProfile) {
    platform::display::Configure(0, 0, 4);
    EXPECT_EQ(GetDisplayColourBits(), 4);
    EXPECT_FALSE(Start("s"));
    ASSERT_EQ(testing_support::MessageBoxes().size(), 1u);
    const auto& box = testing_support::MessageBoxes()[0];
    EXPECT_EQ(box.text, "Requires 256 colours or more.");
    EXPECT_EQ(box.caption, "The Quorvane Screen Saver");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.type, UINT(MB_OK));
    EXPECT_FALSE(std::filesystem::exists(testing_support::ConfigHome() + "/quorvane/quor.ini"));
}

TEST_F(ColourCheckTest, TwoHundredFiftySixColoursPass) {
    platform::display::Configure(0, 0, 8);
    EXPECT_EQ(GetDisplayColourBits(), 8);
    // The refusal above returns FALSE too, so the empty message box list is what shows that 8 bits
    // passed.
    EXPECT_FALSE(Start("/p"));  // an unknown switch ends silently
    EXPECT_TRUE(testing_support::MessageBoxes().empty());
}

struct ModeCase {
    const char* name;
    const char* commandLine;
};

// Settings mode shows the settings dialog and ends the program when it closes.
class SettingsModeTest : public ColourCheckTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void TearDown() override {
        // The hook holds a reference to a local of the finished test body, so it must not stay
        // installed for a later dialog.
        platform::user::SetDialogHook(nullptr);
        ColourCheckTest::TearDown();
    }
};

TEST_P(SettingsModeTest, OpensTheSettingsDialogAndEnds) {
    platform::display::Configure(0, 0, 24);
    std::string caption;
    platform::user::SetDialogHook([&](HWND dialog) {
        char text[80];
        GetWindowText(dialog, text, sizeof text);
        caption = text;
        // Posted, not sent, so the dialog handles the cancel from its message queue after the hook
        // has returned.
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(Start(GetParam().commandLine));
    EXPECT_EQ(caption, "The Quorvane Screensaver Settings");
}

// The empty line matches neither switch in the table above, yet it must open the settings as well.
INSTANTIATE_TEST_SUITE_P(CommandLines, SettingsModeTest,
                         ::testing::Values(ModeCase{"Empty", ""}, ModeCase{"LetterC", "c"}, ModeCase{"SlashC", "/c"},
                                           ModeCase{"DashCapitalC", "-C"}, ModeCase{"SlashCWithAWindow", "/c:1234"}),
                         testing_support::ByCaseName());

}  // namespace
