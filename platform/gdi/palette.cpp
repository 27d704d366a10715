// Logical palettes: creation, selection into a context, realisation onto the
// system palette, and the queries about entries and nearest colours.
#include <algorithm>
#include <utility>

#include "platform/display.h"
#include "platform/gdi/colour.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Palette calls check their handles first, then work on the Palette object behind them.
// SelectPalette just records the palette and its background flag in the context; RealizePalette
// later reads both to map the entries onto the system palette, so selecting comes first. The two
// entry queries share this copy, which cuts the count to what lies beyond start: from 256 entries,
// start 250 and count 10 copy 6. Checking start first keeps size - start from wrapping.
UINT CopyEntries(const PALETTEENTRY* from, UINT size, UINT start, UINT count, PALETTEENTRY* to) {
    if (start >= size) {
        return 0;
    }
    const UINT copied = std::min(count, size - start);
    std::copy(from + start, from + start + copied, to);
    return copied;
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0) {
        return nullptr;
    }
    const PALETTEENTRY* entries = palette->palPalEntry;
    // The entries are copied, so the caller may free its LOGPALETTE. The other two members start
    // empty, as for a palette not yet realised.
    return AddObject(Palette{std::vector<PALETTEENTRY>(entries, entries + palette->palNumEntries), {}, {}});
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr || Lookup<Palette>(palette) == nullptr) {
        return nullptr;
    }
    // Reached only once both handles are known to be good, so a failed call leaves the earlier
    // selection and flag as they were.
    found->state.paletteInBackground = forceBackground != FALSE;
    return std::exchange(found->state.palette, palette);
}

UINT RealizePalette(HDC dc) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return GDI_ERROR;
    }
    Palette* palette = Lookup<Palette>(found->state.palette);
    if (palette == nullptr || !display::IsPaletteDevice()) {
        return 0;
    }
    if (found->state.paletteInBackground) {
        RealizeBackground(*palette);
        // The background path reports 0 whatever it mapped; only a foreground realization passes
        // on a count.
        return 0;
    }
    return RealizeForeground(*palette);
}

// With no buffer, tells how many entries the palette has.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    const Palette* found = Lookup<Palette>(palette);
    if (found == nullptr) {
        return 0;
    }
    const UINT size = UINT(found->entries.size());
    return entries ? CopyEntries(found->entries.data(), size, start, count, entries) : size;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
    if (LookupDC(dc) == nullptr || !display::IsPaletteDevice()) {
        return 0;
    }
    const auto& system = SystemPalette();
    return entries ? CopyEntries(system.data(), kSystemPaletteSize, start, count, entries)
                   : UINT(kSystemPaletteSize);
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
    const Palette* found = Lookup<Palette>(palette);
    if (found == nullptr) {
        // 0 is a valid index, so failure needs a value of its own.
        return CLR_INVALID;
    }
    return UINT(NearestIndex(found->entries, int(found->entries.size()), GetRValue(colour),
                             GetGValue(colour), GetBValue(colour)));
}

