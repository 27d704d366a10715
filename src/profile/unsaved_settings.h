// What the user is told when a setting could not be written to the
// profile: the file, and why, as the failed write left it in GetLastError.
#pragma once

#include "platform/afx/afxwin.h"

// Shows the message box, owned by `owner`; call it straight after the
// write that failed.
void ReportUnsavedSettings(HWND owner);
