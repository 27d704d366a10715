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
    // duplicate the surface may name (Surface::duplicate).
    Surface* Target() const;
    // The same, its duplicate left as it is, for a drawing that forgets it
    // itself once it knows what it writes over (Surface::ForgetDuplicate).
    Surface* TargetAsItIs() const;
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
