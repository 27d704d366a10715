// Inside GDI: device contexts. A context draws on a window's surface, on the
// bitmap selected into it (a memory context), or nowhere (the screen context,
// which only reports the display's capabilities).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory contexts only
    HPALETTE palette = nullptr;
    bool paletteInBackground = false;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    POINT viewportOrigin{0, 0};
    std::optional<RECT> clip;  // device coordinates

    bool Holds(HGDIOBJ object) const {
        return object == pen || object == brush || object == font || object == bitmap ||
               object == palette;
    }
};

enum class DcKind { Screen, Window, Memory };

struct DeviceContext {
    DcKind kind = DcKind::Screen;
    std::shared_ptr<Surface> windowSurface;
    DcState state;
    std::vector<DcState> saved;

    // The surface drawing lands on, or null; asking for it forgets the
    // duplicate the surface may name (Surface::duplicate). A bitmap whose
    // pixels another surface names as its own (BitBlt) is drawn on in a copy
    // of its own: the pixels named stay as they were.
    Surface* Target() const;
    // The same, its duplicate left as it is, for a drawing that forgets it
    // itself once it knows what it writes over (Surface::ForgetDuplicate).
    Surface* TargetAsItIs() const;
    // The surface pixels are read from, or null: every pixel in its own rows.
    Surface* Source() const;
    // The same, pixels that are only in its duplicate left there, for a
    // reading that settles the surface itself when it must (StretchBlt).
    Surface* SourceAsItIs() const;
    // A memory context's pixels, as another surface may name them for its own
    // (Surface::Duplicate); null for any other context.
    std::shared_ptr<const PixelRows> LentPixels() const;
    // Drawing on a monochrome bitmap comes out black or white.
    bool IsMonochrome() const;
    POINT ToDevice(int x, int y) const {
        return POINT{x + state.viewportOrigin.x, y + state.viewportOrigin.y};
    }
};

DeviceContext* LookupDC(HDC dc);
// Whether any context holds the object, in its current or a saved state.
bool IsSelectedAnywhere(HGDIOBJ object);

}  // namespace platform::gdi
