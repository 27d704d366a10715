// The one palette everything is drawn through, made from the colour table of
// the "PALETTE" picture.
#pragma once

#include "platform/afx/afxgdi.h"

// Fills `palette` from the "PALETTE" picture; FALSE, leaving it empty, when
// there is no such bitmap.
BOOL CreateSharedPalette(CPalette& palette);
