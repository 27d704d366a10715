// Fonts for GDI, realised by Qt's font engine with antialiasing off and faces
// found through fontconfig; the backend gives them to GDI as its FontEngine
// (gdi/backend.h). Text is ANSI (Windows-1252) bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/backend.h"
#include "platform/types.h"

namespace platform::qt {

// A LOGFONT as realised; owned by the engine, which keeps one per distinct
// LOGFONT for the life of the program, so that creating the same font at
// every draw costs one look-up.
class RealFont;

using gdi::FontMetrics;
using gdi::GlyphMask;

// The engine GDI draws its text with; the backend owns it.
std::unique_ptr<gdi::FontEngine> CreateFontEngine();

// Has fontconfig read its configuration and font caches on a thread of its
// own while Qt starts (once in a program), and waits for it to finish, which
// must be before anything past Qt's start can change the environment; then
// has Qt's font database filled on another.
void StartLoadingFonts();
void FinishLoadingFonts();
// Qt's font database is filled on a thread from the end of Qt's start until
// the first font; the application waits for it before it goes, and so must
// anything that changes the environment meanwhile.
void FinishFillingFontDatabase();

// The installed engine's font for a LOGFONT.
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
