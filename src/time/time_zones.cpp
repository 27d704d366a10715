/*
 * Walks the table of time zones and finds the record that fits the computer's zone, by name first
 * and by standard offset second. Both searches return a position, so the two tables must list
 * their records in the same order.
 */
#include "time/time_zones.h"

#include <sstream>
#include <string>

#include "platform/kernel/zones.h"
#include "time/resource_table.h"

bool ForEachTimeZone(const TimeZoneVisitor& visit) {
    LockedResourceTable table("kTIME_ZONES");
    if (!table.IsLocked()) return false;
    RecordReader reader(table);
    int minutes = 0;
    const char* name = nullptr;
    // The minutes are checked before the name is read, so the end marker needs no name after it.
    for (int index = 0; reader.ReadShort(minutes) && minutes != kEndOfTable && reader.ReadText(name) && *name;
         ++index)
        visit(index, minutes, name);
    return true;
}

namespace {

// Splits at white space and compares whole names, so a zone whose name merely begins another one
// does not match.
bool NamesZone(const CString& zones, const std::string& zone) {
    std::istringstream names{std::string(zones)};
    std::string name;
    while (names >> name)
        if (name == zone) return true;
    return false;
}

int IndexNamingZone(const std::string& zone) {
    if (zone.empty()) return -1;
    const std::vector<CString> zonesByIndex = TextsOf("kTIME_ZONE_IDS");
    for (size_t index = 0; index < zonesByIndex.size(); ++index)
        if (NamesZone(zonesByIndex[index], zone)) return static_cast<int>(index);
    return -1;
}

int FirstIndexWithMinutes(int standardMinutes) {
    int found = -1;
    ForEachTimeZone([&](int index, int minutes, const char*) {
        if (found < 0 && minutes == standardMinutes) found = index;
    });
    return found;
}

}  // namespace

int SystemTimeZoneIndex(const CTime& now) {
    if (int named = IndexNamingZone(platform::zones::LocalZoneName()); named >= 0) return named;
    const platform::zones::ZoneTime local = platform::zones::LocalZoneTimeAt(now.GetTime());
    // At 7200 seconds with daylight saving on, this looks for 3600 / 60 = 60 minutes.
    return FirstIndexWithMinutes((local.offsetSeconds - (local.daylightSaving ? 3600 : 0)) / 60);
}

bool SystemDaylightSaving(const CTime& now) { return platform::zones::LocalZoneTimeAt(now.GetTime()).daylightSaving; }
