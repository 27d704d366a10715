// What GDI asks of the window system behind it: the real screen's size and
// depth, and fonts. GDI owns these interfaces and calls them; a backend
// (platform/qt) implements them and the session installs it. Plain data
// only: no type of the backend's toolkit appears here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::gdi {

// The primary screen in its own (device) pixels, its colour depth in bits,
// and how many of its pixels across make one of the desktop's logical pixels
// (the desktop's scale factor; whole, at least 1).
struct ScreenInfo {
    int width = 1024;
    int height = 768;
    int depth = 24;
    int scale = 1;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
    bool fixedPitch = false;
    BYTE family = 0;  // FF_ROMAN, FF_SWISS, FF_MODERN ...
};

// The coverage of a text cell: one byte per pixel, non-zero where a glyph is.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// A LOGFONT as the engine realised it; owned by the engine, which keeps one
// per distinct LOGFONT, so that creating the same font at every draw costs
// one look-up.
class RealFont {
public:
    virtual ~RealFont() = default;
};

// Text is ANSI (Windows-1252) bytes.
class FontEngine {
public:
    virtual ~FontEngine() = default;
    virtual const RealFont& Realise(const LOGFONT& logFont) = 0;
    // The family the face name resolved to, for instance "Liberation Serif".
    virtual std::string FamilyOf(const RealFont& font) = 0;
    virtual FontMetrics MetricsOf(const RealFont& font) = 0;
    virtual int TextWidth(const RealFont& font, std::string_view text) = 0;
    // The cell is as wide as the text's advance and as high as ascent + descent.
    virtual GlyphMask RenderText(const RealFont& font, std::string_view text) = 0;
};

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;
    virtual ScreenInfo PrimaryScreen() = 0;
    virtual FontEngine& Fonts() = 0;
};

// Installed by the session for its lifetime; returns the one it replaces.
GraphicsBackend* UseGraphicsBackend(GraphicsBackend* backend);
// The installed backend; the program ends with a clear message without one.
GraphicsBackend& Graphics();
bool HasGraphicsBackend();

}  // namespace platform::gdi
