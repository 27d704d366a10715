// Named zones of the system's tz database and the computer's own zone.
#include "platform/kernel/zones.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

struct ZoneCase {
    const char* zone;
    int64_t utcSeconds;
    // Added to UTC to give local time: 19800 is 5 h 30 min ahead, -10800 three hours behind.
    int offsetSeconds;
    bool daylightSaving;
};

// GoogleTest prints a failing row through this; the time is included because Lisbon appears twice.
std::ostream& operator<<(std::ostream& out, const ZoneCase& c) { return out << c.zone << " at " << c.utcSeconds; }

class NamedZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(NamedZoneTest, GivesTheOffsetInForceThen) {
    const ZoneCase& c = GetParam();
    platform::zones::ZoneTime time{};
    ASSERT_TRUE(platform::zones::ZoneTimeAt(c.zone, c.utcSeconds, time));
    EXPECT_EQ(time.offsetSeconds, c.offsetSeconds);
    EXPECT_EQ(time.daylightSaving, c.daylightSaving);
}

constexpr int64_t kJuly2026 = 1782907200;    // 1 July 2026 12:00 UTC
constexpr int64_t kJanuary2026 = 1768478400;  // 15 January 2026 12:00 UTC
constexpr int64_t kJuly2040 = 2224756800;     // past the zone files' listed changes

// Lord Howe's standard time is 10 h 30 min ahead, so its summer offset is 39600 seconds, 11 h;
// January is summer there. The 2040 rows need the yearly rule carried beyond the listed changes.
INSTANTIATE_TEST_SUITE_P(Zones, NamedZoneTest,
                         ::testing::Values(ZoneCase{"Europe/Lisbon", kJuly2026, 3600, true},
                                           ZoneCase{"Europe/Lisbon", kJanuary2026, 0, false},
                                           // Half an hour of summer time.
                                           ZoneCase{"Australia/Lord_Howe", kJanuary2026, 39600, true},
                                           ZoneCase{"America/Sao_Paulo", kJanuary2026, -10800, false},
                                           ZoneCase{"Asia/Kolkata", kJuly2026, 19800, false},
                                           ZoneCase{"Europe/London", kJuly2040, 3600, true},
                                           ZoneCase{"America/New_York", kJuly2040, -14400, true}),
                         testing_support::ByCaseName());

TEST(NamedZone, UnknownOrUnsafeNamesAreNoZone) {
    // Europe is a directory of the database, not a zone. The absolute path is refused here even
    // though LocalZoneName accepts one in TZ.
    for (const char* name : {"", "Mars/Olympus_Mons", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Europe"}) {
        platform::zones::ZoneTime time{123, true};
        EXPECT_FALSE(platform::zones::ZoneTimeAt(name, kJuly2026, time)) << name;
    }
}

TEST(LocalZone, FollowsTheComputersZone) {
    setenv("TZ", "Asia/Kolkata", 1);
    // The C library rereads TZ on tzset; the setting holds for the whole process, so the test puts
    // UTC back at the end.
    tzset();
    EXPECT_EQ(platform::zones::LocalZoneTimeAt(kJuly2026).offsetSeconds, 19800);
    setenv("TZ", "Europe/Lisbon", 1);
    tzset();
    const platform::zones::ZoneTime summer = platform::zones::LocalZoneTimeAt(kJuly2026);
    EXPECT_EQ(summer.offsetSeconds, 3600);
    EXPECT_TRUE(summer.daylightSaving);
    setenv("TZ", "UTC", 1);
    tzset();
}

struct NameCase {
    const char* name;
    const char* tz;
    const char* zone;
};

class LocalZoneNameTest : public ::testing::TestWithParam<NameCase> {
protected:
    // Runs after each case, also when one fails, so that no zone set here reaches later tests.
    ~LocalZoneNameTest() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_P(LocalZoneNameTest, ComesFromTheZoneTzNames) {
    // No tzset call here: LocalZoneName has to notice the changed variable by itself.
    setenv("TZ", GetParam().tz, 1);
    EXPECT_EQ(platform::zones::LocalZoneName(), GetParam().zone);
}

// The leading colon and the zoneinfo directory are stripped from the name. A name absent from the
// database gives an empty string, as a rule does.
INSTANTIATE_TEST_SUITE_P(
    Names, LocalZoneNameTest,
    ::testing::Values(NameCase{"Plain", "Europe/Paris", "Europe/Paris"}, NameCase{"Colon", ":Asia/Tokyo", "Asia/Tokyo"},
                      NameCase{"FilePath", "/usr/share/zoneinfo/America/Chicago", "America/Chicago"},
                      // A rule of its own names no zone of the database.
                      NameCase{"PosixRule", "JST-9", ""}, NameCase{"NoSuchZone", "Mars/Olympus_Mons", ""}),
    testing_support::ByCaseName());

}  // namespace
