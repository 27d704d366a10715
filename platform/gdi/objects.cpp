// The GDI object table, the stock objects and the calls that create, inspect
// and delete objects. A handle is its slot number above a base that keeps it
// clear of the small numbers that stand for system colours where a brush is
// expected (COLOR_WINDOW + 1); freed slots are reused, as handle values are
// on Windows.
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/gdi/colour.h"
#include "platform/gdi/device_context.h"
#include "platform/kernel/session_state.h"

namespace platform::gdi {
namespace {

// One table owns the objects behind the handles, and a handle minus this base is an index into its
// slots. The stock objects are added while the table is built and share the slots with created
// ones, marked so that DeleteObject keeps them. The create calls here go through AddObject, while
// GetObject and DeleteObject check a handle through LookupObject before using it. Since a removed
// slot is given to a later object, a handle kept after deletion can come to name something else.
constexpr uintptr_t kHandleBase = 0x100;

struct Slot {
    GdiObject object;
    bool stock = false;
};

LOGFONT StockLogFont(LONG height, LONG weight, BYTE pitchAndFamily, std::string_view face) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfPitchAndFamily = pitchAndFamily;
    // The copy adds no terminator; the zeroed structure provides it, and the limit keeps the last
    // byte zero even for a name that is too long.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

Palette DefaultPalette() {
    Palette palette;
    for (int i = 0; i < kStaticColourCount; ++i) {
        palette.entries.push_back(StaticColour(i));
    }
    return palette;
}

// An index is in free_ exactly while its slot is empty, so Add can overwrite a free slot without
// looking at it.
class ObjectTable {
public:
    // Slots fill from zero in this order, so WHITE_BRUSH gets handle 0x100 and LTGRAY_BRUSH 0x101.
    // Index 9 is not assigned and stays null.
    ObjectTable() {
        stock_[WHITE_BRUSH] = AddStock(Brush{BS_SOLID, RGB(255, 255, 255)});
        stock_[LTGRAY_BRUSH] = AddStock(Brush{BS_SOLID, RGB(192, 192, 192)});
        stock_[GRAY_BRUSH] = AddStock(Brush{BS_SOLID, RGB(128, 128, 128)});
        stock_[DKGRAY_BRUSH] = AddStock(Brush{BS_SOLID, RGB(64, 64, 64)});
        stock_[BLACK_BRUSH] = AddStock(Brush{BS_SOLID, RGB(0, 0, 0)});
        stock_[NULL_BRUSH] = AddStock(Brush{BS_NULL, 0});
        stock_[WHITE_PEN] = AddStock(Pen{PS_SOLID, 1, RGB(255, 255, 255)});
        stock_[BLACK_PEN] = AddStock(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
        stock_[NULL_PEN] = AddStock(Pen{PS_NULL, 1, 0});
        const BYTE fixed = FIXED_PITCH | FF_MODERN;
        stock_[OEM_FIXED_FONT] = AddStock(Font{StockLogFont(16, FW_NORMAL, fixed, "Terminal")});
        stock_[ANSI_FIXED_FONT] = AddStock(Font{StockLogFont(13, FW_NORMAL, fixed, "Courier")});
        // A negative lfHeight gives the height of the characters, a positive one that of the whole
        // cell.
        stock_[ANSI_VAR_FONT] =
            AddStock(Font{StockLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")});
        stock_[SYSTEM_FONT] =
            AddStock(Font{StockLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")});
        // Both indexes share one handle, so no second font is made.
        stock_[DEVICE_DEFAULT_FONT] = stock_[SYSTEM_FONT];
        stock_[DEFAULT_PALETTE] = AddStock(DefaultPalette());
        stock_[SYSTEM_FIXED_FONT] = AddStock(Font{StockLogFont(16, FW_NORMAL, fixed, "Fixedsys")});
        // Kept outside stock_, so GetStockObject can't return it, yet marked as stock so that
        // DeleteObject leaves it in place.
        defaultBitmap_ = AddStock(Bitmap{std::make_shared<Surface>(1, 1), 1});
    }

    HGDIOBJ Add(GdiObject object, bool stock) {
        size_t index = slots_.size();
        if (!free_.empty()) {
            // The slot freed last is reused first: after slots 20 and 25 are removed in that
            // order, the next object takes 25 and gets handle 0x119.
            index = free_.back();
            free_.pop_back();
            slots_[index] = Slot{std::move(object), stock};
        } else {
            slots_.push_back(Slot{std::move(object), stock});
        }
        return reinterpret_cast<HGDIOBJ>(index + kHandleBase);
    }

    Slot* Find(HGDIOBJ handle) {
        // A handle below the base, null included, wraps round to a huge unsigned index, so the
        // size check alone refuses it: 6 - 0x100 lies far beyond the slots.
        const size_t index = reinterpret_cast<uintptr_t>(handle) - kHandleBase;
        if (index >= slots_.size() || !slots_[index]) {
            return nullptr;
        }
        return &*slots_[index];
    }

    // The caller must have found the handle first, as DeleteObject does. Removing a slot twice
    // would list it as free twice and give two later objects the same handle.
    void Remove(HGDIOBJ handle) {
        const size_t index = reinterpret_cast<uintptr_t>(handle) - kHandleBase;
        slots_[index].reset();
        free_.push_back(index);
    }

    HGDIOBJ Stock(int index) const {
        return index >= 0 && size_t(index) < stock_.size() ? stock_[index] : nullptr;
    }
    HBITMAP DefaultBitmap() const { return defaultBitmap_; }

private:
    HGDIOBJ AddStock(GdiObject object) { return Add(std::move(object), true); }

    std::vector<std::optional<Slot>> slots_;
    std::vector<size_t> free_;
    std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> stock_{};
    HBITMAP defaultBitmap_ = nullptr;
};

ObjectTable& Objects() { return kernel::SessionPart<ObjectTable>(); }

// Copies a structure describing an object the way GetObject does: all of it,
// or as much as the buffer holds; with no buffer, only the size is reported.
template <class Description>
int CopyDescription(const Description& description, int size, void* buffer) {
    if (buffer == nullptr) {
        return int(sizeof(Description));
    }
    // A negative size becomes 0 here; turned into size_t unclamped, it would be a huge count for
    // memcpy.
    const int copied = std::clamp(size, 0, int(sizeof(Description)));
    std::memcpy(buffer, &description, size_t(copied));
    return copied;
}

struct DescribeObject {
    int size;
    void* buffer;

    int operator()(const Pen& pen) const {
        return CopyDescription(LOGPEN{pen.style, POINT{pen.width, 0}, pen.colour}, size, buffer);
    }
    int operator()(const Brush& brush) const {
        return CopyDescription(LOGBRUSH{brush.style, brush.colour, 0}, size, buffer);
    }
    int operator()(const Font& font) const { return CopyDescription(font.logFont, size, buffer); }
    int operator()(const Bitmap& bitmap) const {
        BITMAP description{};
        description.bmWidth = bitmap.surface->width;
        description.bmHeight = bitmap.surface->height;
        // Rows are reported in whole 16-bit words: 17 monochrome pixels give (17 + 15) / 16 * 2 =
        // 4 bytes.
        description.bmWidthBytes = (bitmap.surface->width * bitmap.bitsPixel + 15) / 16 * 2;
        description.bmPlanes = 1;
        description.bmBitsPixel = BYTE(bitmap.bitsPixel);
        return CopyDescription(description, size, buffer);
    }
    int operator()(const Palette& palette) const {
        // A palette is described by its number of entries alone, as a WORD; GetPaletteEntries
        // gives the colours.
        return CopyDescription(WORD(palette.entries.size()), size, buffer);
    }
};

}  // namespace

HGDIOBJ AddObject(GdiObject object) { return Objects().Add(std::move(object), false); }

// The pointer leads into the table's vector, which may move when an object is added, so don't hold
// it across AddObject.
GdiObject* LookupObject(HGDIOBJ handle) {
    Slot* slot = Objects().Find(handle);
    return slot ? &slot->object : nullptr;
}

bool IsStockObject(HGDIOBJ handle) {
    const Slot* slot = Objects().Find(handle);
    return slot && slot->stock;
}

HBITMAP DefaultBitmap() { return Objects().DefaultBitmap(); }

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int index) { return Objects().Stock(index); }

BOOL DeleteObject(HGDIOBJ object) {
    if (LookupObject(object) == nullptr) {
        return FALSE;
    }
    // Comes before the selection check, so deleting a stock object reports success even while it
    // is selected, and the object stays.
    if (IsStockObject(object)) {
        return TRUE;
    }
    // A context refers to its objects by handle. Freeing a selected one would leave that handle
    // naming nothing or, once the slot is reused, another object.
    if (IsSelectedAnywhere(object)) {
        return FALSE;
    }
    Objects().Remove(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
    const GdiObject* found = LookupObject(object);
    return found ? std::visit(DescribeObject{size, buffer}, *found) : 0;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // Widths of 0 and below become 1, so a pen made here covers at least one pixel.
    return AddObject(Pen{UINT(style), std::max(width, 1), colour});
}

HBRUSH CreateSolidBrush(COLORREF colour) { return AddObject(Brush{BS_SOLID, colour}); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        return nullptr;
    }
    return AddObject(Brush{brush->lbStyle, brush->lbColor});
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (font == nullptr) {
        return nullptr;
    }
    Font created{*font};
    // The caller's name may fill the whole array without a terminator; ending it here lets later
    // code read it as a string.
    created.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(created);
}
