#include "time/time_zones.h"

#include "time/resource_table.h"

bool ForEachTimeZone(const TimeZoneVisitor& visit) {
    LockedResourceTable table("kTIME_ZONES");
    if (!table.IsLocked()) return false;
    RecordReader reader(table);
    int minutes = 0;
    const char* name = nullptr;
    for (int index = 0; reader.ReadShort(minutes) && minutes != kEndOfTable && reader.ReadText(name) && *name;
         ++index)
        visit(index, minutes, name);
    return true;
}

BOOL ZoneOffsetFor(int timeZone, BOOL daylightSaving, CTimeSpan& offset) {
    BOOL found = FALSE;
    ForEachTimeZone([&](int index, int minutes, const char*) {
        if (index != timeZone) return;
        offset = CTimeSpan(0, 0, -minutes, 0) - CTimeSpan(0, daylightSaving ? 1 : 0, 0, 0);
        found = TRUE;
    });
    return found;
}
