// Fonts for GDI, realised by Qt's font engine with antialiasing off and faces
// found through fontconfig. Plain C++ on the outside: GDI sees no Qt types.
// Text is ANSI (Windows-1252) bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::qt {

// A LOGFONT as realised; owned by the engine, which keeps one per distinct
// LOGFONT for the life of the program, so that creating the same font at
// every draw costs one look-up.
class RealFont;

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

const RealFont& RealiseFont(const LOGFONT& logFont);
// The family the face name resolved to, for instance "Liberation Serif".
std::string FamilyOf(const RealFont& font);
FontMetrics MetricsOf(const RealFont& font);
int TextWidth(const RealFont& font, std::string_view text);
// The cell is as wide as the text's advance and as high as ascent + descent.
GlyphMask RenderText(const RealFont& font, std::string_view text);

// Windows-1252 to UTF-16, for every place that hands program text to Qt.
std::u16string AnsiToUtf16(std::string_view text);

}  // namespace platform::qt
