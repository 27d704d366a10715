// The light-grey look the program's dialogs share.
#pragma once

#include "platform/afx/afxwin.h"

// WM_CTLCOLOR for a light-grey dialog: buttons (check and group boxes too)
// and static texts draw on button face with the light-grey brush, the
// dialog's background is light grey, and every other control keeps the
// default colours.
HBRUSH LightGreyCtlColor(CWnd& dialog, CDC* dc, CWnd* control, UINT type);
