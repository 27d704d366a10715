// Today's date written out, and the day's events from the calendar "TDATA":
// one CR LF line per event, "dd/mm/yyyy", TAB, the event, and optionally a
// TAB and a note.
#include "content/daily_events.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "saver/saver_window.h"
#include "time/resource_table.h"

namespace {

const LPCSTR kTextType = MAKEINTRESOURCE(301);  // the program's text type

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

// Loads the events of the given day (today when none) into the list, once a
// day; the scan always runs to the end of the calendar, so every line of the
// day is shown, in calendar order. Lines are read whole, however long.
BOOL SaverWindow::LoadTodaysEvents(const CTime* time) {
    CTime day = time ? *time : CTime::GetCurrentTime();
    if (day.GetDay() == m_eventsDay) return m_events.GetCount() > 0;
    m_eventsDay = day.GetDay();
    LockedResourceTable calendar("TDATA", kTextType);
    if (!calendar.IsLocked()) return FALSE;
    const char* begin = reinterpret_cast<const char*>(calendar.Data());
    const char* end = begin + calendar.Size();
    m_events.Clear();
    char key[32];
    std::snprintf(key, sizeof key, "%02d/%02d/%04d", day.GetDay(), day.GetMonth(), day.GetYear());
    const size_t keyLength = std::strlen(key);
    BOOL found = FALSE;
    std::string line;
    for (const char* p = begin; p < end && *p;) {
        while (p < end && IsLineEnd(*p)) ++p;
        const char* start = p;
        while (p < end && *p && !IsLineEnd(*p)) ++p;
        line.assign(start, p);
        if (line.empty()) break;
        // A line holding the date and nothing after it is no event.
        if (line.size() > keyLength && line.compare(0, keyLength, key) == 0) {
            found = TRUE;
            m_events.Add(line.c_str() + keyLength + 1);
        }
    }
    return found;
}

BOOL SaverWindow::RefreshEvents() {
    const int loadedDay = m_eventsDay;
    BOOL any = LoadTodaysEvents();
    m_todayLabel.SetVisible(any);
    m_events.SetVisible(any);
    return m_eventsDay != loadedDay;
}
