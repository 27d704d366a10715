// Inside GDI: colours as the display shows them. On a true-colour display a
// COLORREF is drawn exactly. On a palette display every pixel is one of the
// 256 colours of the system palette, chosen as a 256-colour display would
// choose it; surfaces keep the RGB of that entry.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticColourCount = 20;

// The i-th of the twenty static colours (0–9 and 246–255 of the system palette).
PALETTEENTRY StaticColour(int i);

inline uint32_t Rgb32(BYTE red, BYTE green, BYTE blue) {
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}
inline uint32_t Rgb32(const PALETTEENTRY& entry) {
    return Rgb32(entry.peRed, entry.peGreen, entry.peBlue);
}
inline COLORREF ColourRefOf(uint32_t pixel) {
    return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
}

// The pixel a colour draws as in a context: exact on a true-colour display;
// on a palette display PALETTERGB takes the nearest entry of the context's
// palette, PALETTEINDEX names one, and a plain RGB takes the nearest static colour.
uint32_t DevicePixel(const DeviceContext& dc, COLORREF colour);

// The pixel a DIB colour draws as: exact, or on a palette display the
// nearest colour of the system palette.
uint32_t DibPixel(BYTE red, BYTE green, BYTE blue);
uint32_t NearestSystemColour(BYTE red, BYTE green, BYTE blue);

const std::array<PALETTEENTRY, kSystemPaletteSize>& SystemPalette();
// Foreground: claims the free system entries for the palette's colours and
// returns how many entries changed. Background: maps onto the system palette
// as it is and changes nothing.
UINT RealizeForeground(Palette& palette);
void RealizeBackground(Palette& palette);
// Back to the static colours and free (black) entries, as at start-up.
void ResetSystemPalette();

// Nearest by Euclidean RGB distance, ties to the lower index.
template <class Entries>
int NearestIndex(const Entries& entries, int count, BYTE red, BYTE green, BYTE blue) {
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < count && bestDistance != 0; ++i) {
        const int dr = int(entries[i].peRed) - red;
        const int dg = int(entries[i].peGreen) - green;
        const int db = int(entries[i].peBlue) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace platform::gdi
