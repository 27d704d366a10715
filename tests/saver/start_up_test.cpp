// Start-up: the command-line switches and the colour check.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/saver_app.h"
#include "platform/display.h"
#include "platform/user/hooks.h"
#include "support/test_support.h"

namespace {

struct SwitchCase {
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

INSTANTIATE_TEST_SUITE_P(CommandLines, MatchesSwitchTest,
                         ::testing::Values(SwitchCase{"s", true, false}, SwitchCase{"S", true, false},
                                           SwitchCase{"/s", true, false}, SwitchCase{"-S", true, false},
                                           SwitchCase{"/s1", true, false}, SwitchCase{"/save", true, false},
                                           SwitchCase{"c", false, true}, SwitchCase{"/c", false, true},
                                           SwitchCase{"-C", false, true}, SwitchCase{"/c:1234", false, true},
                                           SwitchCase{" /s", false, false}, SwitchCase{"s more", false, false},
                                           SwitchCase{"/", false, false}, SwitchCase{"/p", false, false},
                                           SwitchCase{"save", false, false}, SwitchCase{"", false, false}));

class ColourCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        testing_support::ClearMessageBoxes();
    }
    void TearDown() override { platform::display::Configure(0, 0, 24); }

    BOOL Start(const char* commandLine) {
        SaverApp app;
        app.m_lpCmdLine = commandLine;
        return app.InitInstance();
    }
};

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
    EXPECT_FALSE(Start("/p"));  // an unknown switch ends silently
    EXPECT_TRUE(testing_support::MessageBoxes().empty());
}

// Settings mode shows the settings dialog and ends the program when it closes.
class SettingsModeTest : public ColourCheckTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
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
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(Start(GetParam()));
    EXPECT_EQ(caption, "The Quorvane Screensaver Settings");
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SettingsModeTest, ::testing::Values("", "c", "/c", "-C", "/c:1234"));

}  // namespace
