// The events panel across midnight: the first minute tick of a new day shows
// that day's panel at once, never the day before's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver_fixture.h"
#include "support/case_names.h"

namespace {

struct MidnightCase {
    const char* name;
    LocalMoment lastMinute;  // a day with events
    LocalMoment nextDay;     // 65 seconds later, on the day after
};

class EventsAtMidnightTest : public RunningSaverTest<FullScreenSaverWindow>,
                             public ::testing::WithParamInterface<MidnightCase> {
protected:
    void SetUp() override { testing_support::ClearConfigHome(); }

    // The label, the list and their frame, as the 800×600 screen shows them.
    static std::vector<uint32_t> PanelOnScreen() {
        platform::gdi::Surface screen = platform::sim::CaptureScreen();
        std::vector<uint32_t> panel;
        for (int y = 0; y < 48; ++y) panel.insert(panel.end(), screen.Row(y) + 200, screen.Row(y) + 762);
        return panel;
    }
};

TEST_P(EventsAtMidnightTest, TheNewDayLooksAsIfTheSaverHadStartedOnIt) {
    OpenSaver(GetParam().nextDay);
    const std::vector<uint32_t> startedOnTheDay = PanelOnScreen();
    CloseSaver();

    OpenSaver(GetParam().lastMinute);
    const std::vector<uint32_t> lastMinute = PanelOnScreen();
    ASSERT_NE(lastMinute, startedOnTheDay);
    // Past the first minute tick of the new day, before the next ten-second one.
    platform::sim::RunFor(65000);
    EXPECT_EQ(PanelOnScreen(), startedOnTheDay);

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

INSTANTIATE_TEST_SUITE_P(
    Days, EventsAtMidnightTest,
    ::testing::Values(MidnightCase{"ToADayWithoutEvents", {2026, 3, 3, 23, 59, 30}, {2026, 3, 4, 0, 0, 35}},
                      MidnightCase{"ToADayWithOtherEvents", {2026, 1, 7, 23, 59, 30}, {2026, 1, 8, 0, 0, 35}}),
    testing_support::ByCaseName());

}  // namespace
