/*
 * Reduces nearest-colour matching to one table read for each pixel. PrepareIndexedOutput copies
 * the palette into PaletteSnapshot and the image's colour table, then has the cube filled by
 * searching the snapshot once for each of its 4096 cells. The cube outlives the decode: a later
 * call with other colours refreshes the snapshot but keeps the cube until it is freed or rebuilt.
 */
#include "image/palette_table.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

std::array<PALETTEENTRY, kPaletteSize> PaletteSnapshot{};

namespace {

constexpr int kLevelStep = 17;  // 0, 17, ..., 255: the colour of each cube level

// Squares of the component differences, so that the search multiplies nothing.
constexpr std::array<WORD, 256> SquareTable = [] {
    // The largest square, 255 × 255 = 65025, still fits an unsigned 16-bit WORD.
    std::array<WORD, 256> squares{};
    for (int i = 0; i < 256; ++i) squares[i] = WORD(i * i);
    return squares;
}();

// Built on the first 8-bit decode and kept until the program ends.
std::unique_ptr<BYTE[]> g_lookupTable;

// Takes the colour as blue, green, red. A difference of 10 costs 400 in green, 300 in blue and 200
// in red; the largest sum, 9 × 65025, is far inside an int.
int Distance(const PALETTEENTRY& entry, const BYTE colour[3]) {
    int blue = SquareTable[std::abs(entry.peBlue - colour[0])];
    int green = SquareTable[std::abs(entry.peGreen - colour[1])];
    int red = SquareTable[std::abs(entry.peRed - colour[2])];
    return 2 * red + 4 * green + 3 * blue;
}

}  // namespace

const BYTE* PaletteLookupTable() { return g_lookupTable.get(); }

void PrepareIndexedOutput(BITMAPINFOHEADER* header, HPALETTE palette) {
    header->biClrUsed = kPaletteSize;
    GetPaletteEntries(palette, 0, kPaletteSize, PaletteSnapshot.data());
    // The colour table starts right behind the header, so the caller's block must have room there
    // for 256 RGBQUADs.
    auto* colourTable = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(header) + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < kPaletteSize; ++i) {
        const PALETTEENTRY& entry = PaletteSnapshot[i];
        colourTable[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
    }
    if (!g_lookupTable) BuildPaletteLookupTable();
}

void BuildPaletteLookupTable() {
    FreePaletteLookupTable();
    g_lookupTable.reset(new (std::nothrow) BYTE[kLookupTableSize]());
    if (!g_lookupTable) FatalAppExit(0, "");
    BYTE* cell = g_lookupTable.get();
    // The loop order must match PaletteLookupIndex, with red slowest and blue fastest: red 34,
    // green 17, blue 51 is written as cell 2 × 256 + 1 × 16 + 3 = 531.
    for (int red = 0; red < 256; red += kLevelStep)
        for (int green = 0; green < 256; green += kLevelStep)
            for (int blue = 0; blue < 256; blue += kLevelStep) {
                const BYTE colour[3] = {BYTE(blue), BYTE(green), BYTE(red)};
                *cell++ = NearestPaletteIndex(colour, PaletteSnapshot.data());
            }
}

BYTE NearestPaletteIndex(const BYTE colour[3], const PALETTEENTRY entries[kPaletteSize]) {
    int bestDistance = std::numeric_limits<int32_t>::max();
    BYTE bestIndex = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        int distance = Distance(entries[i], colour);
        if (distance < bestDistance) {
            bestIndex = BYTE(i);
            // Nothing can be nearer than an exact match, so the search stops.
            if (distance == 0) break;
            bestDistance = distance;
        }
    }
    return bestIndex;
}

void FreePaletteLookupTable() { g_lookupTable.reset(); }
