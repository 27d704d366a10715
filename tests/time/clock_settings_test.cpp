// The clocks' cities as the profile keeps them, and what the five clocks
// show once their offsets are worked out.
#include "time/clock_settings.h"

#include <fstream>
#include <sstream>

#include "profile/settings.h"
#include "local_time_fixture.h"
#include "platform/user/simulation.h"
#include "support/test_support.h"
#include "time/daylight_saving.h"
#include "support/case_names.h"

namespace {

// Writes clock cities to a profile, reads them back and checks what the clocks show, with the
// virtual time set to 14:00 UTC on 1 July 1999. A city whose name is in the table follows that
// zone; another falls back to its stored minutes and daylight code, and clock 4 shows the
// computer's own time. Tests that move the computer hold a ComputerInZone object, which sets UTC
// again when its scope ends.
class ClockSettingsTest : public LocalTimeTest {
protected:
    // Runs after the base constructor has set the zone to UTC and after m_app has been
    // constructed.
    void SetUp() override {
        testing_support::ClearConfigHome();
        platform::sim::UseVirtualTime(1999, 7, 1, 14, 0, 0);
    }

    // What a clock of `city` shows now.
    static ClockReading Shown(const ClockCity& city) { return ClockReadingAt(city, CTime::GetCurrentTime()); }

    static std::string ProfileText() {
        // A file that cannot be opened yields an empty string, in which a later search finds
        // nothing.
        std::ifstream file(testing_support::ConfigHome() + "/quorvane/quor.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    testing_support::ProfileApp m_app;
};

struct DefaultCase {
    int index;
    const char* name;
    int hour;  // at 14:00 UTC on 1 July 1999
    const char* zone;
};

std::ostream& operator<<(std::ostream& out, const DefaultCase& c) { return out << "clock " << c.index; }

class FreshProfileTest : public ClockSettingsTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(FreshProfileTest, ShowsTheDefaultCitiesAtTheirOwnTime) {
    const DefaultCase& c = GetParam();
    const ClockCity city = ReadClockCity(c.index);
    EXPECT_STREQ(city.name, c.name);
    EXPECT_STREQ(city.zone, c.zone);
    // Summer time counts: 14:00 UTC is 15:00 in London, 16:00 in Paris and 10:00 in New York.
    EXPECT_EQ(Shown(city).hour, c.hour);
    EXPECT_EQ(Shown(city).minute, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FreshProfileTest,
                         ::testing::Values(DefaultCase{0, "New York", 10, "America/New_York"},
                                           DefaultCase{1, "London", 15, "Europe/London"},
                                           DefaultCase{2, "Paris", 16, "Europe/Paris"},
                                           DefaultCase{3, "Tokyo", 23, "Asia/Tokyo"},
                                           DefaultCase{4, "Local", 14, ""}),
                         testing_support::ByCaseName());

TEST_F(ClockSettingsTest, WorldClocksIgnoreTheStoredZoneAndFollowTheSystem) {
    // A profile still saying London in summer, on a computer in New York.
    AfxGetApp()->WriteProfileInt(settings::kSection, settings::kTimeZone, 20);
    AfxGetApp()->WriteProfileInt(settings::kSection, settings::kDaylightSaving, 1);
    // From here local time is 10:00, four hours behind UTC. London and Tokyo must come out as
    // before, so their times cannot rest on the stored index 20 or on the computer's zone.
    const ComputerInZone computer("America/New_York");
    EXPECT_EQ(Shown(ReadClockCity(1)).hour, 15);
    EXPECT_EQ(Shown(ReadClockCity(3)).hour, 23);
    EXPECT_EQ(Shown(ReadClockCity(4)).hour, 10);
}

TEST_F(ClockSettingsTest, StoredCityReadsBackWithItsZone) {
    WriteClockSettings(1, NamedCity("Chicago", -360, 2));
    const ClockCity city = ReadClockCity(1);
    EXPECT_STREQ(city.name, "Chicago");
    EXPECT_EQ(city.minutes, -360);
    EXPECT_EQ(city.daylightCode, 2);
    EXPECT_STREQ(city.zone, "America/Chicago");
    EXPECT_EQ(settings::ReadInt("clockadjust1", 0), -360);
}

TEST_F(ClockSettingsTest, AKnownNameFollowsItsZoneWhateverMinutesAreStored) {
    // Taken as stored, 0 minutes and the European rule would show 15:00 in July; 23 proves that
    // the name decided.
    WriteClockSettings(0, NamedCity("tokyo", 0, DaylightEurope));
    const ClockCity city = ReadClockCity(0);
    EXPECT_STREQ(city.zone, "Asia/Tokyo");
    EXPECT_EQ(Shown(city).hour, 23);
}

TEST_F(ClockSettingsTest, AnUnknownNameFallsBackToItsMinutesAndCode) {
    WriteClockSettings(2, NamedCity("Atlantis", -210, DaylightNone));
    const ClockCity city = ReadClockCity(2);
    EXPECT_STREQ(city.zone, "");
    // No daylight rule applies: -210 * 60 = -12600 seconds.
    EXPECT_EQ(ClockOffsetAt(city, CTime::GetCurrentTime()).GetTotalSeconds(), -12600);
    WriteClockSettings(2, NamedCity("Atlantis", 60, DaylightEurope));
    // July falls in the European summer, which adds an hour: (60 + 60) * 60 = 7200.
    EXPECT_EQ(ClockOffsetAt(ReadClockCity(2), CTime::GetCurrentTime()).GetTotalSeconds(), 7200);
}

// A city the table lacks, stored as New York would be, switches with New
// York on 8 March 2026 (07:00 UTC) wherever the computer is.
class FallbackSwitchTest : public ClockSettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FallbackSwitchTest, StoredCodeTwoSwitchesWithNewYork) {
    const ComputerInZone computer(GetParam());
    const ClockCity city = NamedCity("Springfield", -300, DaylightNorthAmerica);
    const auto shownAt = [&](time_t utc) {
        const ClockReading reading = ClockReadingAt(city, CTime(utc));
        // Puts hour and minute in one number, so that 159 is 1:59 and 300 is 3:00.
        return reading.hour * 100 + reading.minute;
    };
    constexpr time_t kSwitch = 1772953200;  // 2026-03-08 07:00 UTC
    // At 06:59 UTC New York is still five hours behind, 1:59; a minute later it is four hours
    // behind, and the clock jumps to 3:00.
    EXPECT_EQ(shownAt(kSwitch - 60), 159);
    EXPECT_EQ(shownAt(kSwitch), 300);
}

INSTANTIATE_TEST_SUITE_P(ComputerZones, FallbackSwitchTest, kComputerZones, testing_support::ByCaseName());

TEST_F(ClockSettingsTest, WritesNameMinutesAndCodeInThatOrder) {
    WriteClockSettings(0, NamedCity("Tokyo", 540, 3));
    const std::string text = ProfileText();
    const size_t name = text.find("clockname0=Tokyo");
    const size_t minutes = text.find("clockadjust0=540");
    const size_t code = text.find("daylightcode0=3");
    // These must stop the test: npos is the largest size_t, so a missing code line would still
    // satisfy minutes < code.
    ASSERT_NE(name, std::string::npos) << text;
    ASSERT_NE(minutes, std::string::npos) << text;
    ASSERT_NE(code, std::string::npos) << text;
    EXPECT_LT(name, minutes);
    EXPECT_LT(minutes, code);
    EXPECT_STREQ(ReadClockCity(0).name, "Tokyo");
}

TEST_F(ClockSettingsTest, EmptyNameShowsTheDefault) {
    // The key exists with an empty value, which must count as no name stored.
    AfxGetApp()->WriteProfileString(settings::kSection, "clockname2", "");
    EXPECT_STREQ(ReadClockCity(2).name, "Paris");
}

TEST_F(ClockSettingsTest, LocalClockHasNoKeysAndShowsLocalTime) {
    // Clock 4 is the local one, so writing a city to it must leave no name in the profile.
    WriteClockSettings(4, NamedCity("Somewhere", 120, 1));
    EXPECT_EQ(ProfileText().find("Somewhere"), std::string::npos);
    const ComputerInZone computer("Australia/Sydney");
    const ClockCity local = ReadClockCity(4);
    EXPECT_STREQ(local.name, "Local");
    // The computer's zone already gives Sydney time; an offset on top would count it twice.
    EXPECT_EQ(ClockOffsetAt(local, CTime::GetCurrentTime()).GetTotalSeconds(), 0);
    EXPECT_EQ(Shown(local).hour, 0);  // 14:00 UTC is midnight in a Sydney winter
}

}  // namespace
