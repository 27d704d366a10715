// The clocks' cities as the profile keeps them, and what the five clocks
// show once their offsets are worked out.
#include "time/clock_settings.h"

#include <fstream>
#include <sstream>

#include "app/settings.h"
#include "local_time_fixture.h"
#include "platform/user/simulation.h"
#include "support/test_support.h"
#include "time/clock_face.h"
#include "time/daylight_saving.h"
#include "time/time_zones.h"
#include "support/case_names.h"

namespace {

class ClockSettingsTest : public LocalTimeTest {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        platform::sim::UseVirtualTime(1999, 7, 1, 14, 0, 0);
    }

    struct Clock {
        CString name;
        CTimeSpan offset;
        int code = 0;
    };

    static Clock Read(int index, CTimeSpan zoneOffset = CTimeSpan(0)) {
        Clock clock;
        ReadClockSettings(index, zoneOffset, clock.name, clock.offset, clock.code);
        return clock;
    }

    static std::string ProfileText() {
        std::ifstream file(testing_support::ConfigHome() + "/quorvane/quor.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ProfileApp m_app;
};

struct DefaultCase {
    int index;
    const char* name;
    LONG summerSeconds;  // on 1 July 1999, daylight saving included
    int code;
};

std::ostream& operator<<(std::ostream& out, const DefaultCase& c) { return out << "clock " << c.index; }

class FreshProfileTest : public ClockSettingsTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(FreshProfileTest, ShowsTheDefaultCities) {
    const DefaultCase& c = GetParam();
    const Clock clock = Read(c.index);
    EXPECT_STREQ(clock.name, c.name);
    EXPECT_EQ(clock.offset.GetTotalSeconds(), c.summerSeconds);
    EXPECT_EQ(clock.code, c.code);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FreshProfileTest,
                         ::testing::Values(DefaultCase{0, "New York", -14400, 2}, DefaultCase{1, "London", 3600, 1},
                                           DefaultCase{2, "Paris", 7200, 1}, DefaultCase{3, "Tokyo", 32400, 3},
                                           DefaultCase{4, "Local", 0, 3}),
                         testing_support::ByCaseName());

TEST_F(ClockSettingsTest, LondonInSummerShowsEveryCityAtItsOwnTime) {
    CTimeSpan zoneOffset;
    ASSERT_TRUE(ZoneOffsetFor(20, TRUE, zoneOffset));
    EXPECT_EQ(zoneOffset.GetTotalSeconds(), -3600);

    const struct {
        int index;
        int hour;
    } expected[] = {{0, 9}, {1, 14}, {2, 15}, {3, 22}, {4, 14}};
    for (const auto& e : expected) {
        ClockFace face;
        face.SetZoneOffset(Read(e.index, zoneOffset).offset);
        face.SetLocalTime(CTime::GetCurrentTime());
        EXPECT_EQ(face.Reading().hour, e.hour) << "clock " << e.index;
        EXPECT_EQ(face.Reading().minute, 0) << "clock " << e.index;
    }
}

TEST_F(ClockSettingsTest, StoredCityReadsBackWithNegativeMinutes) {
    platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 0);
    WriteClockSettings(1, "Chicago", -360, 2);
    const Clock clock = Read(1, CTimeSpan(600));
    EXPECT_STREQ(clock.name, "Chicago");
    EXPECT_EQ(clock.offset.GetTotalSeconds(), -360 * 60 + 600);
    EXPECT_EQ(clock.code, 2);
    EXPECT_EQ(settings::ReadInt("clockadjust1", 0), -360);
}

TEST_F(ClockSettingsTest, WritesNameMinutesAndCodeInThatOrder) {
    WriteClockSettings(0, "Tokyo", 540, 3);
    const std::string text = ProfileText();
    const size_t name = text.find("clockname0=Tokyo");
    const size_t minutes = text.find("clockadjust0=540");
    const size_t code = text.find("daylightcode0=3");
    ASSERT_NE(name, std::string::npos) << text;
    ASSERT_NE(minutes, std::string::npos) << text;
    ASSERT_NE(code, std::string::npos) << text;
    EXPECT_LT(name, minutes);
    EXPECT_LT(minutes, code);
    EXPECT_STREQ(Read(0).name, "Tokyo");
}

TEST_F(ClockSettingsTest, EmptyNameShowsTheDefault) {
    AfxGetApp()->WriteProfileString(settings::kSection, "clockname2", "");
    EXPECT_STREQ(Read(2).name, "Paris");
}

TEST_F(ClockSettingsTest, LocalClockHasNoKeysAndIgnoresTheZone) {
    WriteClockSettings(4, "Somewhere", 120, 1);
    EXPECT_EQ(ProfileText().find("Somewhere"), std::string::npos);
    const Clock local = Read(4, CTimeSpan(-3600));
    EXPECT_STREQ(local.name, "Local");
    EXPECT_EQ(local.offset.GetTotalSeconds(), 0);
    EXPECT_EQ(local.code, 3);
}

TEST_F(ClockSettingsTest, CityOffsetAddsTheZoneAndTheSummerHour) {
    EXPECT_EQ(CityClockOffset(60, DaylightEurope, CTimeSpan(-3600)).GetTotalSeconds(), 3600);
    EXPECT_EQ(CityClockOffset(-210, DaylightNone, CTimeSpan(0)).GetTotalSeconds(), -12600);
}

}  // namespace
