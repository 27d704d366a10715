// What each of the five clocks shows: a city's name, its offset from local
// time and its daylight code. Clocks 0 to 3 keep theirs in the profile under
// "clockname%d", "clockadjust%d" (minutes east of GMT) and "daylightcode%d";
// clock 4 always shows local time and has no keys.
#pragma once

#include "platform/afx/afxcore.h"

// The offset from local wall-clock time to the wall-clock time of a city
// `minutes` east of GMT under daylight code `daylightCode`, now. `zoneOffset`
// turns local time into GMT.
CTimeSpan CityClockOffset(int minutes, int daylightCode, const CTimeSpan& zoneOffset);

// The clock's city as the profile has it, with the defaults of a fresh
// profile; an empty name counts as missing. The local clock reads nothing:
// "Local", no offset, no daylight saving.
void ReadClockSettings(int index, const CTimeSpan& zoneOffset, CString& name, CTimeSpan& offset,
                       int& daylightCode);

// Stores a city chosen for clock `index` (0 to 3): name, minutes, daylight
// code, in that order.
void WriteClockSettings(int index, const CString& name, int minutes, int daylightCode);
