// The date line ("Monday February 1st 1999") and its ordinal day.
#pragma once

#include "platform/afx/afxcore.h"

// " 1st ", " 2nd ", " 11th "…: the day with its English suffix between
// spaces; empty for 40 and above.
CString OrdinalDay(int day);
CString BuildDateLine(const CTime& time);
