// The program's string table.
#pragma once

#include "platform/afx/afxwin.h"

// String-table entry `id`; empty when there is none.
CString LoadText(UINT id);
