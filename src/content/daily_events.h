// The date line ("Monday February 1st 1999") and its ordinal day, and the
// day's events in the calendar text.
#pragma once

#include <functional>
#include <string_view>

#include "platform/afx/afxcore.h"

// " 1st ", " 2nd ", " 11th "…: the day with its English suffix between
// spaces; empty for 40 and above.
CString OrdinalDay(int day);
CString BuildDateLine(const CTime& time);

// Calls `visit` with the event of each line of `calendar` (CR LF lines of
// "dd/mm/yyyy", TAB, the event) that is dated `day`, in calendar order.
// False when there is none.
using EventVisitor = std::function<void(const char* event)>;
bool ForEachEventOn(std::string_view calendar, const CTime& day, const EventVisitor& visit);
