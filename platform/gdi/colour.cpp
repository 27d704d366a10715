// The system palette of the emulated 256-colour display and the mapping of
// colours onto it.
#include "platform/gdi/colour.h"

#include <unordered_map>

#include "platform/display.h"
#include "platform/kernel/session_state.h"

namespace platform::gdi {
namespace {

constexpr std::array<PALETTEENTRY, kStaticColourCount> kStaticColours{{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};
constexpr int kLowStatics = kStaticColourCount / 2;
constexpr int kFirstFree = kLowStatics;
// 256 - 10 - 1 = 245, so entries 10 to 245, 236 in all, can be claimed.
constexpr int kLastFree = kSystemPaletteSize - kLowStatics - 1;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The statics are split between both ends: number 9 stays at 9, while number 10 goes to 256 - 20 +
// 10 = 246.
int StaticPosition(int i) { return i < kLowStatics ? i : kSystemPaletteSize - kStaticColourCount + i; }

bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

struct SystemPaletteState {
    std::array<PALETTEENTRY, kSystemPaletteSize> entries{};
    // Entries that hold a colour someone relies on: the statics, and those the
    // foreground palette claimed when it was last realised.
    std::array<bool, kSystemPaletteSize> inUse{};
    // Stands for the present set of colours. Palette::backgroundFor and the NearestColours cache
    // compare it to tell whether their answers still hold, so code that changes entries must also
    // raise it.
    unsigned generation = 0;

    SystemPaletteState() { Reset(); }

    void Reset() {
        entries.fill(PALETTEENTRY{0, 0, 0, 0});
        inUse.fill(false);
        for (int i = 0; i < kStaticColourCount; ++i) {
            entries[StaticPosition(i)] = kStaticColours[i];
            inUse[StaticPosition(i)] = true;
        }
        ++generation;
    }

    // Only the marks are dropped. The colours stay in place until Claim overwrites them, so
    // Nearest can still choose them.
    void ReleaseFreeEntries() {
        for (int i = kFirstFree; i <= kLastFree; ++i) {
            inUse[i] = false;
        }
    }

    int FindInUse(const PALETTEENTRY& colour) const {
        for (int i = 0; i < kSystemPaletteSize; ++i) {
            if (inUse[i] && SameColour(entries[i], colour)) {
                return i;
            }
        }
        return -1;
    }

    // Takes the lowest free entry, or returns -1 when none is left. It does not raise the
    // generation; RealizeForeground does that once for the whole palette.
    int Claim(const PALETTEENTRY& colour) {
        for (int i = kFirstFree; i <= kLastFree; ++i) {
            if (!inUse[i]) {
                entries[i] = PALETTEENTRY{colour.peRed, colour.peGreen, colour.peBlue, 0};
                inUse[i] = true;
                return i;
            }
        }
        return -1;
    }

    // Looks through all 256 entries, in use or not.
    int Nearest(const PALETTEENTRY& colour) const {
        return NearestIndex(entries, kSystemPaletteSize, colour.peRed, colour.peGreen,
                            colour.peBlue);
    }
};

SystemPaletteState& System() { return kernel::SessionPart<SystemPaletteState>(); }

// Decoded pictures repeat their colours from frame to frame: the answers are
// kept for as long as the system palette stays as it is.
struct NearestColours {
    // Both key and value are 0xRRGGBB: the colour asked for, and the system colour chosen for it.
    std::unordered_map<uint32_t, uint32_t> byColour;
    unsigned generation = 0;
};

// PC_EXPLICIT entries name a system entry in their low word instead of a colour.
int ExplicitIndex(const PALETTEENTRY& entry) { return entry.peRed; }

// Tries in turn the named entry, a shared one, a newly claimed one and the nearest. Pure red
// without flags, as a palette's first entry, shares the static at 249 and claims nothing; with
// PC_NOCOLLAPSE it claims an entry of its own.
int ForegroundPlace(SystemPaletteState& system, const PALETTEENTRY& entry) {
    if (entry.peFlags & PC_EXPLICIT) {
        return ExplicitIndex(entry);
    }
    const bool shares = (entry.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) == 0;
    int index = shares ? system.FindInUse(entry) : -1;
    if (index < 0) {
        index = system.Claim(entry);
    }
    return index >= 0 ? index : system.Nearest(entry);
}

int SystemIndexOf(Palette& palette, int logical) {
    // A palette not yet realised has no table; mapping it as background builds one without
    // claiming system entries.
    if (palette.systemIndex.size() != palette.entries.size()) {
        RealizeBackground(palette);
    }
    return palette.systemIndex[size_t(logical)];
}

uint32_t NearestStatic(BYTE red, BYTE green, BYTE blue) {
    return Rgb32(kStaticColours[size_t(NearestIndex(kStaticColours, kStaticColourCount, red, green, blue))]);
}

uint32_t NearestBlackOrWhite(const PALETTEENTRY& colour) {
    // Compares the average with half of 255 in whole numbers: a sum of 383 gives 766 > 765, white;
    // 382 gives 764, black.
    return 2 * (colour.peRed + colour.peGreen + colour.peBlue) > 3 * 255 ? kWhite : kBlack;
}

}  // namespace

PALETTEENTRY StaticColour(int i) { return kStaticColours[size_t(i)]; }

const std::array<PALETTEENTRY, kSystemPaletteSize>& SystemPalette() { return System().entries; }

void ResetSystemPalette() { System().Reset(); }

UINT RealizeForeground(Palette& palette) {
    SystemPaletteState& system = System();
    // A copy, since the claims below overwrite the entries that are compared at the end.
    const auto before = system.entries;
    // Must come before the claims, so that this palette can take over what the previous foreground
    // palette held. The statics stay marked.
    system.ReleaseFreeEntries();
    // The new table holds claimed places, not a background mapping. With the old mark left,
    // RealizeBackground could return early at an unchanged generation and keep this table.
    palette.backgroundFor.reset();
    palette.systemIndex.resize(palette.entries.size());
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        palette.systemIndex[i] = BYTE(ForegroundPlace(system, palette.entries[i]));
    }
    UINT changed = 0;
    // Counts entries whose colour differs, not claims: realising an unchanged palette twice in a
    // row gives 0 the second time, and the kept answers stay valid.
    for (int i = 0; i < kSystemPaletteSize; ++i) {
        changed += SameColour(before[size_t(i)], system.entries[size_t(i)]) ? 0 : 1;
    }
    if (changed > 0) {
        ++system.generation;
    }
    return changed;
}

void RealizeBackground(Palette& palette) {
    const SystemPaletteState& system = System();
    // An empty mark equals no generation, so a palette that was never mapped, or was last realised
    // as foreground, is mapped afresh.
    if (palette.backgroundFor == system.generation) return;
    palette.backgroundFor = system.generation;
    palette.systemIndex.resize(palette.entries.size());
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        const PALETTEENTRY& entry = palette.entries[i];
        palette.systemIndex[i] =
            BYTE(entry.peFlags & PC_EXPLICIT ? ExplicitIndex(entry) : system.Nearest(entry));
    }
}

uint32_t DevicePixel(const DeviceContext& dc, COLORREF colour) {
    Palette* palette = Lookup<Palette>(dc.state.palette);
    // The top byte tells the kind of COLORREF: 1 for a palette index, 2 for a palette-relative
    // RGB. 0x01000005 names entry 5.
    const bool paletteIndex = (colour >> 24) == 1;
    const bool paletteRelative = (colour >> 24) == 2;
    int logical = -1;
    PALETTEENTRY requested{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    if (paletteIndex && palette) {
        // An index past the palette's end falls back to entry 0.
        logical = int(LOWORD(colour)) < int(palette->entries.size()) ? LOWORD(colour) : 0;
        requested = palette->entries[size_t(logical)];
    }
    // Tested after the index is resolved, so the entry's real colour is judged, and before the
    // display's depth, so a monochrome context gives black or white at every depth.
    if (dc.IsMonochrome()) {
        return NearestBlackOrWhite(requested);
    }
    if (!display::IsPaletteDevice()) {
        return Rgb32(requested);
    }
    if (paletteRelative && palette) {
        logical = NearestIndex(palette->entries, int(palette->entries.size()), requested.peRed,
                               requested.peGreen, requested.peBlue);
    }
    // Still -1 for a plain RGB, and also for both palette forms when the context's palette is not
    // found.
    if (logical < 0) {
        return NearestStatic(requested.peRed, requested.peGreen, requested.peBlue);
    }
    // The result is the system entry's present colour, which can differ from the palette's own.
    return Rgb32(System().entries[size_t(SystemIndexOf(*palette, logical))]);
}

uint32_t DibPixel(BYTE red, BYTE green, BYTE blue) {
    return display::IsPaletteDevice() ? NearestSystemColour(red, green, blue) : Rgb32(red, green, blue);
}

uint32_t NearestSystemColour(BYTE red, BYTE green, BYTE blue) {
    NearestColours& cache = kernel::SessionPart<NearestColours>();
    auto& nearest = cache.byColour;
    unsigned& cachedGeneration = cache.generation;
    const SystemPaletteState& system = System();
    // Past 1,048,576 kept colours the cache starts again, which bounds its memory even if the
    // palette never changes.
    if (cachedGeneration != system.generation || nearest.size() > (1u << 20)) {
        nearest.clear();
        cachedGeneration = system.generation;
    }
    // One look-up both finds and inserts; the search through the 256 entries runs only for a
    // colour not seen since the last clearing.
    auto [slot, added] = nearest.try_emplace(Rgb32(red, green, blue), 0);
    if (added) {
        slot->second = Rgb32(system.entries[size_t(system.Nearest(PALETTEENTRY{red, green, blue, 0}))]);
    }
    return slot->second;
}

}  // namespace platform::gdi
