// The table of time zones the user picks from (RCDATA "kTIME_ZONES"): records
// of a signed 16-bit offset east of GMT in minutes and a NUL-terminated name,
// in the order the settings dialog lists them. A record's position is the
// index the profile keeps in "TimeZone". Beside it, "kTIME_ZONE_IDS" gives
// each record the zones of the system's tz database it stands for.
#pragma once

#include <functional>

#include "platform/afx/afxcore.h"

using TimeZoneVisitor = std::function<void(int index, int minutes, const char* name)>;

// Calls `visit` for each zone in table order, up to the end marker or an
// empty name. Returns false when the table could not be loaded.
bool ForEachTimeZone(const TimeZoneVisitor& visit);

// The record that stands for the computer's own zone: the one that names it,
// else the first whose offset is the zone's standard time at `now`; -1 when
// none fits.
int SystemTimeZoneIndex(const CTime& now);

// Whether the computer's clock runs on daylight-saving time at `now`.
bool SystemDaylightSaving(const CTime& now);
