// A saver left running across a daylight-saving switch: the clocks take the
// new hour at the first minute tick after it, and the saver still ends on a key.
#include <cstdlib>
#include <ctime>

#include "saver_fixture.h"

namespace {

class ClockSwitchTest : public RunningSaverTest<FullScreenSaverWindow> {
protected:
    // The computer is in New York; the saver opens before the clocks go
    // forward at 02:00 on 8 March 2026.
    void SetUp() override {
        setenv("TZ", "America/New_York", 1);
        tzset();
        testing_support::ClearConfigHome();
        OpenSaver({2026, 3, 8, 1, 58, 30});
    }
    void TearDown() override {
        RunningSaverTest::TearDown();
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void ExpectShows(int clock, int hour, int minute) const {
        const ClockReading reading = m_saver->Clocks().Clock(clock).Reading();
        EXPECT_EQ(reading.hour, hour) << "clock " << clock;
        EXPECT_EQ(reading.minute, minute) << "clock " << clock;
    }
};

TEST_F(ClockSwitchTest, ClocksTakeTheNewHourAtTheFirstTickAfterTheSwitch) {
    // Clock 0 is New York, clock 1 London, clock 4 the computer's own time.
    ExpectShows(0, 1, 58);
    ExpectShows(1, 6, 58);
    ExpectShows(4, 1, 58);
    platform::sim::RunFor(60000);
    ExpectShows(0, 1, 59);
    ExpectShows(4, 1, 59);
    platform::sim::RunFor(60000);
    ExpectShows(0, 3, 0);
    ExpectShows(1, 7, 0);
    ExpectShows(4, 3, 0);

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

}  // namespace
