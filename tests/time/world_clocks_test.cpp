// Every city of the real table against the tz database as Qt reads it, at
// moments on both sides of the daylight-saving switches of 2026 and 2027,
// with the computer itself in zones on either side of the world.
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "local_time_fixture.h"
#include "time/cities.h"
#include "time/clock_settings.h"
#include "support/case_names.h"

namespace {

// Compares the hour and minute a clock shows with what Qt computes for the same instant and zone,
// with the whole suite repeated for each computer zone in kComputerZones. The instants come first:
// real transitions read from Qt, each widened to four nearby seconds, then the dates of rules no
// longer in force. One test walks every table city over all those instants through ClockShows and
// DatabaseTime. The other does the same for a clock set to local time, where the expected zone is
// the test parameter itself. Each instant carries a text saying why it was chosen, which a failure
// prints.
struct Moment {
    int64_t utcSeconds;
    std::string why;
};

// Returns void because a failed ASSERT leaves the function by a plain return. The expected count
// is two switches a year over two years, so 4, or 0 for a zone that has none.
void AddSwitchesOf(const char* zone, int expected, std::vector<Moment>& moments) {
    const QTimeZone timeZone(zone);
    ASSERT_TRUE(timeZone.isValid()) << zone;
    const auto switches = timeZone.transitions(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC),
                                               QDateTime(QDate(2027, 12, 31), QTime(0, 0), Qt::UTC));
    // A region whose switches went missing would quietly test nothing.
    ASSERT_EQ(switches.size(), expected) << zone;
    for (const QTimeZone::OffsetData& change : switches) {
        const int64_t at = change.atUtc.toSecsSinceEpoch();
        // Half an hour before, the last second of the old offset, the first second of the new one,
        // and just short of half an hour after.
        for (int64_t delta : {-1800, -1, 0, 1799})
            moments.push_back({at + delta, std::string(zone) + " switch " +
                                               change.atUtc.toString(Qt::ISODate).toStdString() + " " +
                                               std::to_string(delta) + " s"});
    }
}

// Where the old rules of Brazil and Iran would have switched: no longer.
void AddFormerSwitches(std::vector<Moment>& moments) {
    // Each is local midnight at the old offset: 03:00 UTC is 00:00 at UTC-3, and 20:30 UTC is
    // 00:00 at UTC+3:30.
    for (QDateTime at : {QDateTime(QDate(2026, 11, 1), QTime(3, 0), Qt::UTC),
                         QDateTime(QDate(2027, 2, 21), QTime(2, 0), Qt::UTC),
                         QDateTime(QDate(2026, 3, 21), QTime(20, 30), Qt::UTC),
                         QDateTime(QDate(2027, 9, 21), QTime(19, 30), Qt::UTC)})
        for (int64_t delta : {-1, 0})
            moments.push_back({at.toSecsSinceEpoch() + delta, "former switch " + at.toString(Qt::ISODate).toStdString()});
}

std::vector<Moment> MomentsAroundSwitches() {
    std::vector<Moment> moments;
    [&] {
        // A failed check ends only its own call, so the remaining zones still add their moments.
        // In full, 8 zones with 4 switches and 4 seconds each give 128 moments, and the former
        // switches add 8.
        AddSwitchesOf("Europe/London", 4, moments);
        AddSwitchesOf("America/New_York", 4, moments);
        AddSwitchesOf("America/Los_Angeles", 4, moments);
        AddSwitchesOf("Australia/Sydney", 4, moments);
        AddSwitchesOf("Australia/Adelaide", 4, moments);
        AddSwitchesOf("Pacific/Auckland", 4, moments);
        AddSwitchesOf("Africa/Cairo", 4, moments);
        AddSwitchesOf("Asia/Jerusalem", 4, moments);
        // Zero adds no moments, but the check fails if the tz database still lists switches here.
        AddSwitchesOf("America/Sao_Paulo", 0, moments);
        AddSwitchesOf("Asia/Tehran", 0, moments);
    }();
    AddFormerSwitches(moments);
    return moments;
}

struct TableCity {
    std::string name;
    ClockCity city;
};

std::vector<TableCity> TableCities() {
    std::vector<TableCity> cities;
    ForEachCity([&](int minutes, int code, const char* name) { cities.push_back({name, NamedCity(name, minutes, code)}); });
    return cities;
}

struct ClockTime {
    int hour;
    int minute;
    bool operator==(const ClockTime&) const = default;
};

// Found by GoogleTest when a comparison fails. Minutes are not padded, so 9:05 prints as 9:5.
void PrintTo(const ClockTime& time, std::ostream* out) { *out << time.hour << ":" << time.minute; }

ClockTime ClockShows(const ClockCity& city, int64_t utcSeconds) {
    const ClockReading reading = ClockReadingAt(city, CTime(static_cast<time_t>(utcSeconds)));
    return {reading.hour, reading.minute};
}

ClockTime DatabaseTime(const char* zone, int64_t utcSeconds) {
    const QTime time = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone(zone)).time();
    return {time.hour(), time.minute()};
}

class WorldClocksTest : public LocalTimeTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Built before the test body and kept until the test ends, so every reading in the body is
    // taken in the parameter's zone.
    const ComputerInZone m_computer{GetParam()};
};

TEST_P(WorldClocksTest, EveryCityShowsItsZonesTimeAcrossTheSwitches) {
    const std::vector<TableCity> cities = TableCities();
    ASSERT_GE(cities.size(), 52u);
    const std::vector<Moment> moments = MomentsAroundSwitches();
    for (const TableCity& entry : cities) {
        // The zone name is what DatabaseTime looks up, so a city without one has nothing to be
        // compared with.
        ASSERT_FALSE(entry.city.zone.IsEmpty()) << entry.name;
        for (const Moment& moment : moments)
            EXPECT_EQ(ClockShows(entry.city, moment.utcSeconds), DatabaseTime(entry.city.zone, moment.utcSeconds))
                << entry.name << " at " << moment.why;
    }
}

TEST_P(WorldClocksTest, TheLocalClockShowsTheComputersTime) {
    ClockCity local;
    // No zone is set on this clock; the flag alone has to lead the reading to the computer's zone.
    local.showsLocalTime = true;
    for (const Moment& moment : MomentsAroundSwitches())
        EXPECT_EQ(ClockShows(local, moment.utcSeconds), DatabaseTime(GetParam(), moment.utcSeconds)) << moment.why;
}

INSTANTIATE_TEST_SUITE_P(ComputerZones, WorldClocksTest, kComputerZones, testing_support::ByCaseName());

}  // namespace
