// The shared palette as the JPEG decoder sees it: a snapshot of its 256
// colours taken at the start of every 8-bit decode, and a 16×16×16 colour
// cube that gives the nearest palette index for each cell, built once.
#pragma once

#include <array>

#include "platform/windows.h"

constexpr int kPaletteSize = 256;
constexpr int kLookupTableSize = 16 * 16 * 16;

// The decode palette's colours as the current 8-bit decode maps onto them.
extern std::array<PALETTEENTRY, kPaletteSize> PaletteSnapshot;

// The cell of an 8-bit colour: each component's top four bits.
constexpr int PaletteLookupIndex(int red, int green, int blue) {
    return (red >> 4) << 8 | (green & 0xF0) | (blue >> 4);
}

// The nearest palette index of every cell, or null before the first build.
const BYTE* PaletteLookupTable();

// Gives an 8-bit image the decode palette as its colour table, refreshes
// the snapshot from it and builds the look-up table when there is none.
void PrepareIndexedOutput(BITMAPINFOHEADER* header, HPALETTE palette);
// Fills the look-up table from the snapshot, replacing any earlier table.
void BuildPaletteLookupTable();
// The entry nearest to a colour given as (blue, green, red), with green
// weighing most; ties go to the lower index.
BYTE NearestPaletteIndex(const BYTE colour[3], const PALETTEENTRY entries[kPaletteSize]);
void FreePaletteLookupTable();
