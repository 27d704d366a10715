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
