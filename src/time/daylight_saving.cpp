#include "time/daylight_saving.h"

#include <ctime>

#include "platform/kernel/zones.h"

namespace {

constexpr int kSunday = 0;  // struct tm's day of the week
constexpr int kDaysInWeek = 7;
constexpr int kStartHour = 3;
constexpr int kEndHour = 21;
constexpr int kMarch = 3;
constexpr int kOctober = 10;
// The rule looks for its last Sundays only in March and October.
constexpr int kDaysInMarchOrOctober = 31;

// A wall-clock date and time as seconds, counted as in UTC.
int64_t WallClock(int year, int month, int day, int hour) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    return timegm(&fields);
}

std::tm CalendarOf(int64_t wallClock) {
    const time_t seconds = static_cast<time_t>(wallClock);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

struct Season {
    int64_t start;
    int64_t end;

    bool Contains(int64_t t) const { return start <= t && t <= end; }
};

bool IsSunday(int year, int month, int day, int hour) {
    return CalendarOf(WallClock(year, month, day, hour)).tm_wday == kSunday;
}

// When six days are not Sundays the seventh must be, so it is taken without asking.
int LastSunday(int year, int month, int hour) {
    int day = kDaysInMarchOrOctober;
    while (day > kDaysInMarchOrOctober - kDaysInWeek + 1 && !IsSunday(year, month, day, hour)) --day;
    return day;
}

// A season ends on the Saturday before a Sunday: the day of the month less one.
Season EuropeanSummer(int year) {
    return {WallClock(year, kMarch, LastSunday(year, kMarch, kStartHour), kStartHour),
            WallClock(year, kOctober, LastSunday(year, kOctober, kEndHour) - 1, kEndHour)};
}

// Codes 2, 4 and 5 follow a zone of their region as the tz database has
// it: the rules in force in the year shown, switching at the same standard
// wall-clock time as there.
struct RegionZone {
    int code;
    const char* zone;
    int standardMinutes;
};

constexpr RegionZone kRegionZones[] = {
    {DaylightNorthAmerica, "America/New_York", -300},
    {DaylightSouthEastAustralia, "Australia/Sydney", 600},
    {DaylightNewZealand, "Pacific/Auckland", 720},
};

const RegionZone* RegionOf(int code) {
    for (const RegionZone& region : kRegionZones)
        if (region.code == code) return &region;
    return nullptr;
}

bool InRegionsSummer(const RegionZone& region, int64_t wallClock) {
    platform::zones::ZoneTime zoneTime{};
    return platform::zones::ZoneTimeAt(region.zone, wallClock - region.standardMinutes * 60, zoneTime) &&
           zoneTime.daylightSaving;
}

// The rules announced for one season at a time.
struct FixedSeason {
    int code;
    int startYear, startMonth, startDay;
    int endYear, endMonth, endDay;

    Season Dates() const {
        return {WallClock(startYear, startMonth, startDay, kStartHour),
                WallClock(endYear, endMonth, endDay, kEndHour)};
    }
};

constexpr FixedSeason kFixedSeasons[] = {
    {DaylightBrazil, 1998, 10, 4, 1999, 2, 13},
    {DaylightBrazil, 1999, 10, 4, 2000, 2, 13},
    {DaylightEgypt1999, 1999, 4, 30, 1999, 9, 30},
    {DaylightIsrael1999, 1999, 3, 19, 1999, 10, 16},
    {DaylightIraq1999, 1999, 4, 1, 1999, 9, 30},
    {DaylightIran1999, 1999, 3, 21, 1999, 9, 21},
};

bool InFixedSeason(int code, int64_t t) {
    for (const FixedSeason& season : kFixedSeasons)
        if (season.code == code && season.Dates().Contains(t)) return true;
    return false;
}

}  // namespace

bool IsDaylightSaving(int code, int64_t t) {
    if (code == DaylightEurope) return EuropeanSummer(CalendarOf(t).tm_year + 1900).Contains(t);
    if (const RegionZone* region = RegionOf(code)) return InRegionsSummer(*region, t);
    return InFixedSeason(code, t);
}
