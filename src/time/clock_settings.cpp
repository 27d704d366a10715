#include "time/clock_settings.h"

#include "app/settings.h"
#include "time/daylight_saving.h"

namespace {

// The last clock shows the computer's own time.
constexpr int kLocalClock = 4;
constexpr int kClockCount = kLocalClock + 1;

struct ClockCity {
    const char* name;
    int minutes;
    int daylightCode;
};

constexpr ClockCity kDefaultCities[kClockCount] = {
    {"New York", -300, DaylightNorthAmerica},
    {"London", 0, DaylightEurope},
    {"Paris", 60, DaylightEurope},
    {"Tokyo", 540, DaylightNone},
    {"Local", 0, DaylightNone},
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

}  // namespace

CTimeSpan CityClockOffset(int minutes, int daylightCode, const CTimeSpan& zoneOffset) {
    CTimeSpan offset = CTimeSpan(0, 0, minutes, 0) + zoneOffset;
    ApplyDaylightSaving(daylightCode, offset);
    return offset;
}

void ReadClockSettings(int index, const CTimeSpan& zoneOffset, CString& name, CTimeSpan& offset,
                       int& daylightCode) {
    if (!HasKeys(index)) {
        const ClockCity& local = kDefaultCities[kLocalClock];
        name = local.name;
        offset = CTimeSpan(0, 0, local.minutes, 0);
        daylightCode = local.daylightCode;
        return;
    }
    const ClockCity& city = kDefaultCities[index];
    name = settings::ReadString(NameKey(index), city.name);
    if (name.IsEmpty()) name = city.name;
    const int minutes = settings::ReadInt(MinutesKey(index), city.minutes);
    daylightCode = settings::ReadInt(DaylightCodeKey(index), city.daylightCode);
    offset = CityClockOffset(minutes, daylightCode, zoneOffset);
}

void WriteClockSettings(int index, const CString& name, int minutes, int daylightCode) {
    if (!HasKeys(index)) return;
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(settings::kSection, NameKey(index), name);
    app->WriteProfileInt(settings::kSection, MinutesKey(index), minutes);
    app->WriteProfileInt(settings::kSection, DaylightCodeKey(index), daylightCode);
}
