// Inside GDI: the objects behind HGDIOBJ handles and the one table that holds
// them. Pens, brushes and fonts keep what they were created with; colours are
// resolved only when drawing, because a palette-relative colour depends on the
// palette selected into the context that draws.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

struct Pen {
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct Brush {
    UINT style = BS_SOLID;
    COLORREF colour = 0;
};

struct Font {
    LOGFONT logFont{};
};

struct Bitmap {
    std::shared_ptr<Surface> surface;
    int bitsPixel = 1;  // 1: monochrome; otherwise the display's depth
};

// A logical palette and where its entries landed in the system palette when
// it was last realised (empty until then).
struct Palette {
    std::vector<PALETTEENTRY> entries;
    std::vector<BYTE> systemIndex;
    // The system palette's generation that a background realization mapped
    // onto: realizing again before it changes finds the same entries.
    std::optional<unsigned> backgroundFor;
};

using GdiObject = std::variant<Pen, Brush, Font, Bitmap, Palette>;

HGDIOBJ AddObject(GdiObject object);
// The object behind a handle, or null for a handle that holds none (any more).
GdiObject* LookupObject(HGDIOBJ handle);

template <class Kind>
Kind* Lookup(HGDIOBJ handle) {
    GdiObject* object = LookupObject(handle);
    return object ? std::get_if<Kind>(object) : nullptr;
}

bool IsStockObject(HGDIOBJ handle);
// The 1×1 monochrome bitmap every new memory context starts with.
HBITMAP DefaultBitmap();

}  // namespace platform::gdi
