// Device contexts: their table, their creation and deletion, the objects
// selected into them, their attributes, saved states and capabilities.
#include <algorithm>
#include <new>
#include <utility>

#include "platform/display.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/kernel/session_state.h"

namespace platform::gdi {
namespace {

// Every call here turns a handle into a context through one table and answers a failure value when
// the handle names none. AddContext makes each context and fills its state with stock objects;
// DeleteDC empties its slot for reuse. The current DcState holds what is selected and set, and
// SaveDC and RestoreDC copy it whole to and from a stack in the same context. Drawing code asks a
// context for its target or source surface, and lent bitmap pixels are kept unchanged by copying
// them before the next drawing.
constexpr int kLogicalPixelsPerInch = 96;
constexpr int kStaticColourCountReported = 20;
constexpr int kPaletteDacBits = 18;

class DcTable {
public:
    // The first empty slot is reused before the table grows. A handle is the slot's index plus
    // one, so slot 0 gives handle 1 and no context gets the null handle. A deleted context's
    // handle may therefore come back for a new one.
    HDC Add(std::unique_ptr<DeviceContext> dc) {
        auto free = std::find(slots_.begin(), slots_.end(), nullptr);
        if (free == slots_.end()) {
            free = slots_.insert(slots_.end(), nullptr);
        }
        *free = std::move(dc);
        return reinterpret_cast<HDC>(free - slots_.begin() + 1);
    }

    DeviceContext* Find(HDC handle) const {
        // A null handle wraps round to the largest index here; the test below turns it away before
        // the table is read.
        const size_t index = reinterpret_cast<uintptr_t>(handle) - 1;
        return handle != nullptr && index < slots_.size() ? slots_[index].get() : nullptr;
    }

    // A context made anew, or the last one deleted made new again: a paint
    // makes one and deletes it, and so allocates nothing.
    std::unique_ptr<DeviceContext> Fresh() {
        if (!spare_) return std::make_unique<DeviceContext>();
        *spare_ = DeviceContext{};
        // Moving leaves spare_ null, so a second context made before another deletion is
        // allocated.
        return std::move(spare_);
    }

    // The handle must name a live context, since neither the index nor the slot is checked here;
    // DeleteDC looks it up first.
    void Remove(HDC handle) {
        std::unique_ptr<DeviceContext>& slot = slots_[reinterpret_cast<uintptr_t>(handle) - 1];
        // What the context held (a window's surface) goes at once.
        *slot = DeviceContext{};
        // The move leaves the slot null, which is what Add searches for and Find returns for a
        // deleted handle. A spare already kept is freed.
        spare_ = std::move(slot);
    }

    bool AnyHolds(HGDIOBJ object) const {
        return std::any_of(slots_.begin(), slots_.end(), [object](const auto& dc) {
            // Saved states count too, because RestoreDC can make what they hold current again.
            return dc && (dc->state.Holds(object) ||
                          std::any_of(dc->saved.begin(), dc->saved.end(),
                                      [object](const DcState& state) { return state.Holds(object); }));
        });
    }

private:
    // Contexts are held by pointer, so a DeviceContext* from Find stays good when the table grows,
    // though not past the deletion of its context.
    std::vector<std::unique_ptr<DeviceContext>> slots_;
    std::unique_ptr<DeviceContext> spare_;
};

DcTable& Contexts() { return kernel::SessionPart<DcTable>(); }

// Fresh gives a context with default state, so only the stock objects need setting. The bitmap
// stays null unless the context is a memory one.
HDC AddContext(DcKind kind, std::shared_ptr<Surface> surface) {
    auto dc = Contexts().Fresh();
    dc->kind = kind;
    dc->windowSurface = std::move(surface);
    dc->state.pen = GetStockObject(BLACK_PEN);
    dc->state.brush = GetStockObject(WHITE_BRUSH);
    dc->state.font = GetStockObject(SYSTEM_FONT);
    dc->state.palette = GetStockObject(DEFAULT_PALETTE);
    if (kind == DcKind::Memory) {
        dc->state.bitmap = DefaultBitmap();
    }
    return Contexts().Add(std::move(dc));
}

// Points into the current state, so SelectObject can swap the handle in place. A bitmap offered to
// a window or screen context falls through to null and is refused.
HGDIOBJ* SlotFor(DeviceContext& dc, const GdiObject& object) {
    if (std::holds_alternative<Pen>(object)) {
        return &dc.state.pen;
    }
    if (std::holds_alternative<Brush>(object)) {
        return &dc.state.brush;
    }
    if (std::holds_alternative<Font>(object)) {
        return &dc.state.font;
    }
    if (std::holds_alternative<Bitmap>(object) && dc.kind == DcKind::Memory) {
        return &dc.state.bitmap;
    }
    return nullptr;  // palettes go through SelectPalette
}

// A bitmap can be selected into one memory context at a time; the stock
// bitmap every new memory context holds is the exception.
bool MaySelect(HGDIOBJ object, const GdiObject& found) {
    return !std::holds_alternative<Bitmap>(found) || IsStockObject(object) ||
           !IsSelectedAnywhere(object);
}

// No clip at all counts as SIMPLEREGION; only a clip that is set and empty gives NULLREGION.
int RegionKind(const DcState& state) {
    return state.clip && IsEmptyRect(*state.clip) ? NULLREGION : SIMPLEREGION;
}

template <class Value>
Value Exchange(HDC dc, Value DcState::*field, Value value, Value failure) {
    DeviceContext* found = LookupDC(dc);
    return found ? std::exchange(found->state.*field, value) : failure;
}

template <class Value>
Value Read(HDC dc, Value DcState::*field, Value failure) {
    const DeviceContext* found = LookupDC(dc);
    return found ? found->state.*field : failure;
}

}  // namespace

Surface* DeviceContext::Target() const {
    Surface* surface = TargetAsItIs();
    // Every drawing call reaches the pixels through here: whatever it does
    // to them, a copy kept of them elsewhere may no longer be theirs.
    if (surface) surface->ForgetDuplicate();
    return surface;
}

Surface* DeviceContext::TargetAsItIs() const {
    if (kind == DcKind::Window) return windowSurface.get();
    Bitmap* bitmap = Lookup<Bitmap>(state.bitmap);
    if (!bitmap) return nullptr;
    // LentPixels shares ownership of the surface, so a count above one means that someone else
    // still refers to these pixels.
    if (bitmap->surface.use_count() > 1) {
        // Lent: the borrowers keep these pixels, the bitmap goes on with a copy.
        try {
            bitmap->surface = std::make_shared<Surface>(*bitmap->surface);
        } catch (const std::bad_alloc&) {
            // Without memory for the copy there is no target, rather than a drawing that would
            // change the lent pixels.
            return nullptr;
        }
    }
    return bitmap->surface.get();
}

Surface* DeviceContext::Source() const {
    Surface* surface = SourceAsItIs();
    // Settling comes before the surface is handed out, so that callers find every pixel in its own
    // rows.
    if (surface) surface->Settle();
    return surface;
}

// Reading changes no pixels, so a lent bitmap needs no copy here, unlike in TargetAsItIs.
Surface* DeviceContext::SourceAsItIs() const {
    if (kind == DcKind::Window) return windowSurface.get();
    const Bitmap* bitmap = Lookup<Bitmap>(state.bitmap);
    return bitmap ? bitmap->surface.get() : nullptr;
}

std::shared_ptr<const PixelRows> DeviceContext::LentPixels() const {
    const Bitmap* bitmap = kind == DcKind::Memory ? Lookup<Bitmap>(state.bitmap) : nullptr;
    if (!bitmap) return nullptr;
    const Surface& lent = *bitmap->surface;
    // The pointer leads to the rows but shares ownership of the whole surface. That keeps the rows
    // alive after the bitmap lets go of them, and raises the count TargetAsItIs tests.
    return std::shared_ptr<const PixelRows>(bitmap->surface, &lent.Pixels());
}

bool DeviceContext::IsMonochrome() const {
    const Bitmap* bitmap = Lookup<Bitmap>(state.bitmap);
    return kind == DcKind::Memory && bitmap && bitmap->bitsPixel == 1;
}

DeviceContext* LookupDC(HDC dc) { return Contexts().Find(dc); }

bool IsSelectedAnywhere(HGDIOBJ object) { return Contexts().AnyHolds(object); }

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface) {
    // A null surface takes no slot and gives a null handle.
    return surface ? AddContext(DcKind::Window, std::move(surface)) : nullptr;
}

HDC CreateScreenDC() { return AddContext(DcKind::Screen, nullptr); }

Surface* SurfaceOf(HDC dc) {
    const DeviceContext* found = LookupDC(dc);
    return found ? found->Target() : nullptr;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

// The given context is only checked, and null is accepted; nothing is copied from it. The new
// context starts with the default bitmap.
HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && LookupDC(dc) == nullptr) {
        return nullptr;
    }
    return AddContext(DcKind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    if (LookupDC(dc) == nullptr) {
        return FALSE;
    }
    Contexts().Remove(dc);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    if (LookupDC(dc) == nullptr) {
        return 0;
    }
    const bool palette = display::IsPaletteDevice();
    switch (index) {
    case HORZRES:
        return display::ScreenWidth();
    case VERTRES:
        return display::ScreenHeight();
    case BITSPIXEL:
        return display::ColourBits();
    case PLANES:
        return 1;
    case NUMCOLORS:
        return palette ? kStaticColourCountReported : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_DI_BITMAP | RC_STRETCHDIB | (palette ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        // A desktop scale of 2 reports 192 pixels per inch on both axes.
        return kLogicalPixelsPerInch * display::DesktopScale();
    case SIZEPALETTE:
        return palette ? 256 : 0;
    case NUMRESERVED:
        return palette ? kStaticColourCountReported : 0;
    case COLORRES:
        return palette ? kPaletteDacBits : 24;
    default:
        return 0;
    }
}

int SaveDC(HDC dc) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return 0;
    }
    found->saved.push_back(found->state);
    // The number is the depth after the push: the first save returns 1, which leaves 0 free to
    // mean failure.
    return int(found->saved.size());
}

// RestoreDC(dc, n) returns to the state SaveDC numbered n and drops the
// states saved after it; a negative n counts back from the latest.
BOOL RestoreDC(HDC dc, int saved) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return FALSE;
    }
    const int count = int(found->saved.size());
    // With three states saved, -1 gives 3 and -3 gives 1; -4 gives 0 and is refused below.
    const int number = saved < 0 ? count + 1 + saved : saved;
    if (number < 1 || number > count) {
        return FALSE;
    }
    found->state = found->saved[size_t(number - 1)];
    // State n goes as well, so it must be copied out first. After restoring state 2 one state is
    // left, and the next SaveDC returns 2 again.
    found->saved.resize(size_t(number - 1));
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* found = LookupDC(dc);
    const GdiObject* selected = LookupObject(object);
    if (found == nullptr || selected == nullptr) {
        return nullptr;
    }
    HGDIOBJ* slot = SlotFor(*found, *selected);
    // Selecting the object already in the slot skips MaySelect, which would find a bitmap held by
    // this very context and refuse it. A bitmap held only in a saved state is still refused.
    if (slot == nullptr || (*slot != object && !MaySelect(object, *selected))) {
        return nullptr;
    }
    return std::exchange(*slot, object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
        return found->state.pen;
    case OBJ_BRUSH:
        return found->state.brush;
    case OBJ_FONT:
        return found->state.font;
    case OBJ_BITMAP:
        return found->state.bitmap;
    case OBJ_PAL:
        return found->state.palette;
    default:
        return nullptr;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    return Exchange(dc, &DcState::textColour, colour, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColour, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF colour) {
    return Exchange(dc, &DcState::backgroundColour, colour, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::backgroundColour, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return Exchange(dc, &DcState::backgroundMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::backgroundMode, 0); }

int SetStretchBltMode(HDC dc, int mode) {
    // The accepted modes run from 1 to 4, so a returned 0 can only mean failure.
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    return Exchange(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }

DWORD SetViewportOrg(HDC dc, int x, int y) {
    const POINT old = Exchange(dc, &DcState::viewportOrigin, POINT{x, y}, POINT{0, 0});
    // Each coordinate keeps its low 16 bits, x in the low word and y in the high: an old origin of
    // (10, -1) returns 0xFFFF000A. An unknown context returns 0, as an old origin of (0, 0) does.
    return DWORD(MAKELONG(old.x, old.y));
}

int SelectClipRgnRect(HDC dc, const RECT* rect) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return 0;
    }
    // The rectangle is stored as given, in device coordinates; null removes the clip.
    found->state.clip = rect ? std::optional<RECT>(*rect) : std::nullopt;
    return RegionKind(found->state);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return 0;
    }
    // The clip is kept in device coordinates, so the limit is converted before the two are
    // combined. Moving the viewport origin later does not move the clip.
    const RECT limit = ToDevice(*found, RECT{left, top, right, bottom});
    found->state.clip = found->state.clip ? Intersection(*found->state.clip, limit) : limit;
    return RegionKind(found->state);
}
