// The system's time-zone database (/usr/share/zoneinfo, or $TZDIR), kept
// current by the distribution: a named zone's offset from universal time at
// any moment, and the zone the computer's own clock follows.
#pragma once

#include <cstdint>
#include <string>

namespace platform::zones {

struct ZoneTime {
    int offsetSeconds;  // east of UTC, daylight saving included
    bool daylightSaving;
};

// Zone `zoneId` ("Europe/Lisbon") at `utcSeconds` since 1970. False when the
// database has no zone of that name.
bool ZoneTimeAt(const std::string& zoneId, int64_t utcSeconds, ZoneTime& zoneTime);

// The computer's own zone at `utcSeconds`, as the C library's local time
// follows it ($TZ, else /etc/localtime).
ZoneTime LocalZoneTimeAt(int64_t utcSeconds);

// That zone's name in the database ("Europe/Paris"), "" when the system
// names none: from $TZ, else /etc/timezone, else the link /etc/localtime.
std::string LocalZoneName();

}  // namespace platform::zones
