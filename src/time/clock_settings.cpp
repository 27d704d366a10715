/*
 * Turns a clock's index into a city and a city into an offset from local time. Stored or default
 * values go through NamedCity, which adds the zone, and ClockOffsetAt then prefers that zone to
 * the stored minutes and daylight code. No offset is kept here, so each result holds only for the
 * moment it was asked for.
 */
#include "time/clock_settings.h"

#include "profile/settings.h"
#include "platform/kernel/zones.h"
#include "time/cities.h"
#include "time/daylight_saving.h"

namespace {

// The last clock shows the computer's own time.
constexpr int kLocalClock = 4;

struct StoredCity {
    const char* name;
    int minutes;
    int daylightCode;
};

constexpr StoredCity kDefaultCities[kLocalClock] = {
    {"New York", -300, DaylightNorthAmerica},
    {"London", 0, DaylightEurope},
    {"Paris", 60, DaylightEurope},
    {"Tokyo", 540, DaylightNone},
};

bool HasKeys(int index) { return index >= 0 && index < kLocalClock; }

CString KeyName(const char* format, int index) {
    CString key;
    key.Format(format, index);
    return key;
}

CString NameKey(int index) { return KeyName("clockname%d", index); }
CString MinutesKey(int index) { return KeyName("clockadjust%d", index); }
CString DaylightCodeKey(int index) { return KeyName("daylightcode%d", index); }

// Seconds to add to the local wall-clock time at `now` to get universal time.
CTimeSpan LocalToUniversal(const CTime& now) {
    // The zone's offset counts east of universal time, so it is negated: a computer at +3600
    // seconds gives minus one hour.
    return -CTimeSpan(platform::zones::LocalZoneTimeAt(now.GetTime()).offsetSeconds);
}

}  // namespace

ClockCity NamedCity(const CString& name, int minutes, int daylightCode) {
    const CString current = CurrentCityName(name);
    return {current, minutes, daylightCode, CityZone(current)};
}

ClockCity ReadClockCity(int index) {
    // Any index outside 0 to 3, not only 4, gives the local clock.
    if (!HasKeys(index)) return {"Local", 0, DaylightNone, "", true};
    const StoredCity& city = kDefaultCities[index];
    CString name = settings::ReadString(NameKey(index), city.name);
    if (name.IsEmpty()) name = city.name;
    return NamedCity(name, settings::ReadInt(MinutesKey(index), city.minutes),
                     settings::ReadInt(DaylightCodeKey(index), city.daylightCode));
}

BOOL WriteClockSettings(int index, const ClockCity& city) {
    if (!HasKeys(index)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app->WriteProfileString(settings::kSection, NameKey(index), city.name) &&
           app->WriteProfileInt(settings::kSection, MinutesKey(index), city.minutes) &&
           app->WriteProfileInt(settings::kSection, DaylightCodeKey(index), city.daylightCode);
}

// For a computer at +60 minutes and a city at -300, both without daylight saving, the result is
// -300 - 60 = -360 minutes, six hours behind.
CTimeSpan ClockOffsetAt(const ClockCity& city, const CTime& now) {
    if (city.showsLocalTime) return 0;
    platform::zones::ZoneTime zoneTime{};
    if (!city.zone.IsEmpty() && platform::zones::ZoneTimeAt(static_cast<LPCSTR>(city.zone), now.GetTime(), zoneTime))
        return CTimeSpan(zoneTime.offsetSeconds) + LocalToUniversal(now);
    const CTimeSpan standard(0, 0, city.minutes, 0);
    // The rule wants the city's standard wall clock written as UTC seconds, hence the sum: 12:00
    // universal time with 60 minutes is judged as 13:00.
    const CTimeSpan summerHour(0, IsDaylightSaving(city.daylightCode, (now + standard).GetTime()) ? 1 : 0, 0, 0);
    return standard + summerHour + LocalToUniversal(now);
}

ClockReading ClockReadingAt(const ClockCity& city, const CTime& now) {
    ClockFace face;
    face.SetZoneOffset(ClockOffsetAt(city, now));
    face.SetLocalTime(now);
    return face.Reading();
}
