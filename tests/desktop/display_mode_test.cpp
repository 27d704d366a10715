/*
 * Runs a table of command lines and XSCREENSAVER_WINDOW values through ParseDisplayMode and checks
 * for one of three outcomes: no display request, a request with a window, or a request with an
 * error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/display_mode.h"
#include "support/case_names.h"

namespace {

struct ModeCase {
    std::string name;
    const char* commandLine;
    const char* environment;  // XSCREENSAVER_WINDOW, null when unset
    bool displayMode;
    // Compared only in rows without an error, so the 0 of a refused row is a filler; in the
    // root_alone row 0 means the root window.
    DWORD window;
    bool error;
};

// The ids sit around the edge of what X11 can give: a resource id has 29 bits, so 0x20000000 is
// the first value too large.
const ModeCase kCases[] = {
    {"no_switch_is_the_settings", "", nullptr, false, 0, false},
    {"no_switch_with_the_variable_is_xsecurelocks_mode", "", "0x1a00007", true, 0x1a00007, false},
    {"root_alone_is_the_root_window", "--root", nullptr, true, 0, false},
    {"xscreensavers_root_and_variable_take_the_variable", "--root", "4194312", true, 4194312, false},
    {"one_dash_root", "-root", nullptr, true, 0, false},
    {"window_id_in_hex", "-window-id 0x2a0000f", nullptr, true, 0x2a0000f, false},
    {"window_id_in_decimal_with_two_dashes", "--window-id 44040207", nullptr, true, 44040207, false},
    {"window_id_without_id", "--window-id", nullptr, true, 0, true},
    {"window_id_of_words", "-window-id here", nullptr, true, 0, true},
    {"window_id_zero_is_none", "-window-id 0", nullptr, true, 0, true},
    {"window_id_negative", "-window-id -5", nullptr, true, 0, true},
    {"window_id_past_what_x11_gives", "-window-id 0x20000000", nullptr, true, 0, true},
    {"a_variable_of_words_is_refused", "--root", "nowhere", true, 0, true},
    {"the_saver_switch_keeps_its_meaning", "s", "0x1a00007", false, 0, false},
    {"the_settings_switch_keeps_its_meaning", "c", "0x1a00007", false, 0, false},
    {"the_preview_switch_ends_silently_as_before", "/p", "0x1a00007", false, 0, false},
};

class DisplayModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(DisplayModeTest, ReadsTheWindowToDrawInto) {
    const ModeCase& c = GetParam();
    auto request = ParseDisplayMode(c.commandLine, c.environment);
    // Has to be fatal, as the checks below read through the optional.
    ASSERT_EQ(request.has_value(), c.displayMode);
    // An absent request was expected here, and it has neither window nor error to compare.
    if (!request) return;
    EXPECT_EQ(!request->error.IsEmpty(), c.error) << static_cast<const char*>(request->error);
    if (!c.error) {
        EXPECT_EQ(request->window, c.window);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, DisplayModeTest, testing::ValuesIn(kCases), testing_support::ByCaseName());

}  // namespace
