// The cities a clock can show (RCDATA "kCITIES"): records of a signed 16-bit
// standard-time offset east of GMT in minutes, a signed 16-bit daylight code
// and a NUL-terminated name. Beside it, "kCITY_ZONES" names each city's zone
// in the system's tz database, record for record, as NUL-terminated texts.
#pragma once

#include <functional>

#include "platform/afx/afxcore.h"
#include "platform/windows.h"

using CityVisitor = std::function<void(int minutes, int daylightCode, const char* name)>;

// Calls `visit` for each city in stored order, up to the end marker or an
// empty name. Returns false when the table could not be loaded.
bool ForEachCity(const CityVisitor& visit);

// The name the table gives today to a city a profile may hold under a
// former name ("Bombay" is "Mumbai", from "kCITY_ALIASES": NUL-terminated
// pairs of former and current name); any other name unchanged.
CString CurrentCityName(const char* name);

// The tz database zone of the city called `name` (letter case aside, or
// under a former name), "" when the table has no such city or no zone for it.
CString CityZone(const char* name);

// What the city list keeps with each name: the daylight code in the low
// word, the minutes in the high word.
DWORD CityItemData(int minutes, int daylightCode);

struct CityTime {
    int minutes;
    int daylightCode;
};
CityTime CityTimeOf(DWORD itemData);
