// The one palette everything is drawn through, made from the colour table of
// the "PALETTE" picture, and the handle the JPEG decoder maps its pixels onto.
#pragma once

#include "platform/afx/afxgdi.h"

// Fills `palette` from the "PALETTE" picture; FALSE, leaving it empty, when
// there is no such bitmap.
BOOL CreateSharedPalette(CPalette& palette);

// Set once, right after the shared palette is made; none means that JPEG
// pictures decode to 24 bits.
void SetDecodePalette(HPALETTE palette);
HPALETTE DecodePalette();
