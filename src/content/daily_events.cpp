// Today's date written out, and the day's events from the calendar "TDATA":
// one CR LF line per event, "dd/mm/yyyy", TAB, the event, and optionally a
// TAB and a note.
#include "content/daily_events.h"

#include <cstdio>
#include <string>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

CString OrdinalDay(int day) {
    const char* format = "";
    switch (day / 10) {
    case 0:
    case 2:
    case 3:
        switch (day % 10) {
        case 1: format = " %dst "; break;
        case 2: format = " %dnd "; break;
        case 3: format = " %drd "; break;
        default: format = " %dth "; break;
        }
        break;
    case 1: format = " %dth "; break;
    default: return CString();
    }
    CString text;
    text.Format(format, day);
    return text;
}

CString BuildDateLine(const CTime& time) {
    return time.Format("%A %B") + OrdinalDay(time.GetDay()) + time.Format("%Y");
}

// The scan always runs to the end of the calendar, so every line of the day
// is found, in calendar order; it stops at a NUL (the resource's padding).
// Lines are read whole, however long.
bool ForEachEventOn(std::string_view calendar, const CTime& day, const EventVisitor& visit) {
    char key[32];
    std::snprintf(key, sizeof key, "%02d/%02d/%04d", day.GetDay(), day.GetMonth(), day.GetYear());
    const std::string_view date = key;
    calendar = calendar.substr(0, calendar.find('\0'));
    bool found = false;
    std::string line;
    for (size_t p = 0; p < calendar.size();) {
        while (p < calendar.size() && IsLineEnd(calendar[p])) ++p;
        const size_t start = p;
        while (p < calendar.size() && !IsLineEnd(calendar[p])) ++p;
        line.assign(calendar.substr(start, p - start));
        if (line.empty()) break;
        // A line holding the date and nothing after it is no event.
        if (line.size() > date.size() && line.starts_with(date)) {
            found = true;
            visit(line.c_str() + date.size() + 1);
        }
    }
    return found;
}
