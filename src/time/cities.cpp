/*
 * Reads the city tables from the program's resources and packs a city's offset and daylight code
 * into one list item value. ForEachCity walks the records; CityZone first turns a former name into
 * the current one, then uses that walk to find the city's position, which is also its zone's
 * position in the second table.
 */
#include "time/cities.h"

#include "time/resource_table.h"

bool ForEachCity(const CityVisitor& visit) {
    LockedResourceTable table("kCITIES");
    if (!table.IsLocked()) return false;
    RecordReader reader(table);
    int minutes = 0;
    int code = 0;
    const char* name = nullptr;
    // The end marker is tested before the code and name are read, since neither need follow it. A
    // record cut short also ends the walk, still with true.
    while (reader.ReadShort(minutes) && minutes != kEndOfTable && reader.ReadShort(code) &&
           reader.ReadText(name) && *name)
        visit(minutes, code, name);
    return true;
}

CString CurrentCityName(const char* name) {
    const std::vector<CString> aliases = TextsOf("kCITY_ALIASES");
    for (size_t i = 0; i + 1 < aliases.size(); i += 2)
        if (lstrcmpi(aliases[i], name) == 0) return aliases[i + 1];
    return name;
}

CString CityZone(const char* name) {
    const CString current = CurrentCityName(name);
    const std::vector<CString> zones = TextsOf("kCITY_ZONES");
    size_t index = 0;
    CString found;
    ForEachCity([&](int, int, const char* city) {
        if (found.IsEmpty() && index < zones.size() && lstrcmpi(city, current) == 0) found = zones[index];
        // Counted for every city, matched or not, to keep step with the zone texts.
        ++index;
    });
    return found;
}

DWORD CityItemData(int minutes, int daylightCode) {
    return static_cast<DWORD>(MAKELONG(daylightCode, minutes));
}

CityTime CityTimeOf(DWORD itemData) {
    // The cast to int16_t brings the sign back: -300 minutes is stored as 65236 in the high word
    // and read as -300 again.
    return {static_cast<int16_t>(HIWORD(itemData)), static_cast<int16_t>(LOWORD(itemData))};
}
