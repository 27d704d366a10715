#include "time/daylight_saving.h"

namespace {

constexpr int kSunday = 1;  // CTime's day of the week
constexpr int kDaysInWeek = 7;
constexpr int kStartHour = 3;
constexpr int kEndHour = 21;
constexpr int kMarch = 3;
constexpr int kApril = 4;
constexpr int kOctober = 10;
// The rules look for their last Sundays only in March and October.
constexpr int kDaysInMarchOrOctober = 31;

struct Season {
    CTime start;
    CTime end;

    bool Contains(const CTime& t) const { return start <= t && t <= end; }
};

bool IsSunday(int year, int month, int day, int hour) {
    return CTime(year, month, day, hour, 0, 0).GetDayOfWeek() == kSunday;
}

// Each search tries the days in order; when six days are not Sundays the
// seventh must be, so it is taken without asking.
int FirstSunday(int year, int month, int hour) {
    int day = 1;
    while (day < kDaysInWeek && !IsSunday(year, month, day, hour)) ++day;
    return day;
}

int NthSunday(int year, int month, int n, int hour) {
    return FirstSunday(year, month, hour) + (n - 1) * kDaysInWeek;
}

int LastSunday(int year, int month, int hour) {
    int day = kDaysInMarchOrOctober;
    while (day > kDaysInMarchOrOctober - kDaysInWeek + 1 && !IsSunday(year, month, day, hour)) --day;
    return day;
}

CTime StartOn(int year, int month, int day) { return CTime(year, month, day, kStartHour, 0, 0); }

// A season ends on the Saturday before a Sunday: the day of the month less one.
CTime EndBefore(int year, int month, int sunday) {
    return CTime(year, month, sunday - 1, kEndHour, 0, 0);
}

Season EuropeanSummer(int year) {
    return {StartOn(year, kMarch, LastSunday(year, kMarch, kStartHour)),
            EndBefore(year, kOctober, NthSunday(year, kOctober, 4, kEndHour))};
}

Season NorthAmericanSummer(int year) {
    return {StartOn(year, kApril, FirstSunday(year, kApril, kStartHour)),
            EndBefore(year, kOctober, LastSunday(year, kOctober, kEndHour))};
}

CTime AustralianStart(int year) { return StartOn(year, kOctober, LastSunday(year, kOctober, kStartHour)); }
CTime AustralianEnd(int year) { return EndBefore(year, kMarch, LastSunday(year, kMarch, kEndHour)); }
CTime NewZealandStart(int year) { return StartOn(year, kOctober, FirstSunday(year, kOctober, kStartHour)); }
CTime NewZealandEnd(int year) { return EndBefore(year, kMarch, NthSunday(year, kMarch, 3, kEndHour)); }

// A southern summer spans the new year: early in the year t lies in the
// season that began the October before.
Season SouthernSummer(const CTime& t, CTime (*startIn)(int year), CTime (*endIn)(int year)) {
    int startYear = t.GetYear();
    CTime start = startIn(startYear);
    if (start > t) start = startIn(--startYear);
    return {start, endIn(startYear + 1)};
}

// The rules announced for one season at a time.
struct FixedSeason {
    int code;
    int startYear, startMonth, startDay;
    int endYear, endMonth, endDay;

    Season Dates() const {
        return {StartOn(startYear, startMonth, startDay),
                CTime(endYear, endMonth, endDay, kEndHour, 0, 0)};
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

bool InFixedSeason(int code, const CTime& t) {
    for (const FixedSeason& season : kFixedSeasons)
        if (season.code == code && season.Dates().Contains(t)) return true;
    return false;
}

}  // namespace

bool IsDaylightSaving(int code, const CTime& t) {
    switch (code) {
    case DaylightEurope: return EuropeanSummer(t.GetYear()).Contains(t);
    case DaylightNorthAmerica: return NorthAmericanSummer(t.GetYear()).Contains(t);
    case DaylightSouthEastAustralia: return SouthernSummer(t, AustralianStart, AustralianEnd).Contains(t);
    case DaylightNewZealand: return SouthernSummer(t, NewZealandStart, NewZealandEnd).Contains(t);
    default: return InFixedSeason(code, t);
    }
}

void ApplyDaylightSavingAt(int code, CTimeSpan& offset, const CTime& now) {
    if (IsDaylightSaving(code, now + offset)) offset += CTimeSpan(0, 1, 0, 0);
}
