// Text: TextOut, DrawText and the measuring calls. (x, y) of TextOut is the
// top-left corner of the text cell, which is as high as the font's ascent
// plus descent; an opaque background fills the cell first.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/gdi/colour.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/backend.h"

namespace platform::gdi {
namespace {

// Draws text on a device context and measures it. The public calls look up the context behind the
// HDC, FontOf turns its selected font into one the shared engine can render, and that engine also
// supplies the widths and heights. DrawText splits its text into lines, places them in the
// rectangle and hands them one by one to PaintText, which TextOut uses too. A failed lookup of the
// context ends a call early with FALSE or 0.
FontEngine& Engine() { return Graphics().Fonts(); }

// A font handle that resolves to nothing falls back to the stock system font, so callers need no
// check of their own.
const RealFont& FontOf(const DeviceContext& dc) {
    const Font* font = Lookup<Font>(dc.state.font);
    return Engine().Realise(font ? font->logFont : Lookup<Font>(GetStockObject(SYSTEM_FONT))->logFont);
}

int CellHeight(const RealFont& font) {
    const FontMetrics metrics = Engine().MetricsOf(font);
    return metrics.ascent + metrics.descent;
}

// `at` is in device pixels. Any non-zero coverage paints the full text colour; nothing is blended
// with what lies beneath.
void PaintText(const DeviceContext& dc, const Raster& raster, POINT at, std::string_view text) {
    const GlyphMask mask = Engine().RenderText(FontOf(dc), text);
    const RECT cell{at.x, at.y, at.x + mask.width, at.y + mask.height};
    // The fill has to come before the glyphs, which it would otherwise cover.
    if (dc.state.backgroundMode == OPAQUE) {
        raster.Fill(cell, DevicePixel(dc, dc.state.backgroundColour));
    }
    const uint32_t ink = DevicePixel(dc, dc.state.textColour);
    // Looping over the overlap alone keeps the surface row and the mask index in range. With at.x
    // = -3 and a clip starting at 0, x starts at 0 and reads coverage[3].
    const RECT area = Intersection(cell, raster.Clip());
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* coverage = mask.coverage.data() + size_t(y - at.y) * size_t(mask.width);
        uint32_t* row = raster.Target().Row(y);
        for (int x = area.left; x < area.right; ++x) {
            if (coverage[x - at.x]) {
                row[x] = ink;
            }
        }
    }
}

// A line of DrawText with its mnemonic prefixes taken out: "&x" shows x
// underlined, "&&" shows one "&".
struct DisplayLine {
    std::string text;
    std::string::size_type underlined = std::string::npos;

    // With prefixes on, "&Save && E&xit" becomes "Save & Exit" with `underlined` at 8: it indexes
    // the shown text, and a later mnemonic replaces an earlier one.
    static DisplayLine Of(std::string_view line, bool prefixes) {
        DisplayLine shown;
        for (size_t i = 0; i < line.size(); ++i) {
            if (prefixes && line[i] == '&' && i + 1 < line.size()) {
                ++i;
                if (line[i] != '&') {
                    shown.underlined = shown.text.size();
                }
            }
            shown.text.push_back(line[i]);
        }
        return shown;
    }
};

std::vector<DisplayLine> SplitLines(std::string_view text, UINT format) {
    const bool prefixes = (format & DT_NOPREFIX) == 0;
    std::vector<DisplayLine> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(DisplayLine::Of(text, prefixes));
        return lines;
    }
    size_t start = 0;
    // `<=` gives empty text one empty line, and "a\n" two lines, the second empty. A last line
    // without a break sets `start` to size + 1, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(DisplayLine::Of(text.substr(start, end - start), prefixes));
        const bool pair = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (pair ? 2 : 1);
    }
    return lines;
}

// DT_CENTER wins over DT_RIGHT. In a rectangle from 10 to 110, a width of 40 centres at 10 + 60 /
// 2 = 40; a wider line than the rectangle sticks out on both sides.
int LineX(const RECT& rect, int width, UINT format) {
    if (format & DT_CENTER) {
        return rect.left + (rect.right - width - rect.left) / 2;
    }
    if (format & DT_RIGHT) {
        return rect.right - width;
    }
    return rect.left;
}

// Vertical alignment needs DT_SINGLELINE; otherwise the text starts at the top. From 0 to 30 with
// a height of 16, centring gives 7.
int FirstLineY(const RECT& rect, int height, UINT format) {
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
        return rect.top + (rect.bottom - height - rect.top) / 2;
    }
    if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) {
        return rect.bottom - height;
    }
    return rect.top;
}

// `line.underlined` must not be npos, or the second substr throws; DrawText checks it first.
// Measuring the text before the mnemonic finds where the bar starts.
void Underline(const DeviceContext& dc, const Raster& raster, POINT at, const DisplayLine& line) {
    const RealFont& font = FontOf(dc);
    const int x = at.x + Engine().TextWidth(font, std::string_view(line.text).substr(0, line.underlined));
    const int width = Engine().TextWidth(font, std::string_view(line.text).substr(line.underlined, 1));
    const int y = at.y + Engine().MetricsOf(font).ascent + 1;
    raster.Fill(RECT{x, y, x + width, y + 1}, DevicePixel(dc, dc.state.textColour));
}

// A negative length means the text runs to its NUL. DrawText lets one through; TextOut and
// GetTextExtentPoint refuse it beforehand.
std::string_view TextOf(LPCSTR text, int length) {
    return length < 0 ? std::string_view(text) : std::string_view(text, size_t(length));
}

}  // namespace
}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || text == nullptr || length < 0) {
        return FALSE;
    }
    // A context with no raster to draw on still counts as success.
    if (const auto raster = Raster::Of(*found)) {
        PaintText(*found, *raster, found->ToDevice(x, y), TextOf(text, length));
    }
    return TRUE;
}

// Returns the height of the text; DT_CALCRECT only measures, setting the
// rectangle's right and bottom edges to fit the text.
int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    const RealFont& font = FontOf(*found);
    const std::vector<DisplayLine> lines = SplitLines(TextOf(text, length), format);
    const int lineHeight = CellHeight(font);
    const int height = lineHeight * int(lines.size());
    // Measuring comes before the raster is asked for, so it works on a context that has nothing to
    // draw on.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const DisplayLine& line : lines) {
            widest = std::max(widest, Engine().TextWidth(font, line.text));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    auto raster = Raster::Of(*found);
    if (raster && (format & DT_NOCLIP) == 0) {
        // The rectangle is converted first because the clip is compared with device pixels in
        // PaintText.
        raster = raster->LimitedTo(ToDevice(*found, *rect));
    }
    if (!raster || IsEmptyRect(raster->Clip())) {
        return height;
    }
    int y = FirstLineY(*rect, height, format);
    for (const DisplayLine& line : lines) {
        const POINT at = found->ToDevice(LineX(*rect, Engine().TextWidth(font, line.text), format), y);
        PaintText(*found, *raster, at, line.text);
        if (line.underlined != std::string::npos) {
            Underline(*found, *raster, at, line);
        }
        y += lineHeight;
    }
    return height;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, SIZE* size) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || text == nullptr || length < 0 || size == nullptr) {
        return FALSE;
    }
    const RealFont& font = FontOf(*found);
    *size = SIZE{Engine().TextWidth(font, TextOf(text, length)), CellHeight(font)};
    return TRUE;
}

// Width goes in the low word and height in the high one, each cut to 16 bits: 50 by 16 gives
// 0x00100032. Failure gives 0.
DWORD GetTextExtent(HDC dc, LPCSTR text, int length) {
    SIZE size{0, 0};
    return GetTextExtentPoint(dc, text, length, &size) ? DWORD(MAKELONG(size.cx, size.cy)) : 0;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || metrics == nullptr) {
        return FALSE;
    }
    // This can be null even though FontOf finds a fallback; the three style fields then keep the
    // zero they were cleared to.
    const Font* selected = Lookup<Font>(found->state.font);
    const FontMetrics measured = Engine().MetricsOf(FontOf(*found));
    *metrics = TEXTMETRIC{};
    metrics->tmAscent = measured.ascent;
    metrics->tmDescent = measured.descent;
    metrics->tmHeight = measured.ascent + measured.descent;
    metrics->tmInternalLeading = measured.internalLeading;
    metrics->tmExternalLeading = measured.externalLeading;
    metrics->tmAveCharWidth = measured.averageCharWidth;
    metrics->tmMaxCharWidth = measured.maxCharWidth;
    metrics->tmWeight = measured.weight;
    if (selected != nullptr) {
        metrics->tmItalic = selected->logFont.lfItalic;
        metrics->tmUnderlined = selected->logFont.lfUnderline;
        metrics->tmStruckOut = selected->logFont.lfStrikeOut;
    }
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    // In Win32 a set TMPF_FIXED_PITCH bit means variable pitch, the reverse of its name, so a
    // fixed-pitch font leaves it out.
    metrics->tmPitchAndFamily =
        BYTE(measured.family | TMPF_VECTOR | TMPF_TRUETYPE | (measured.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    metrics->tmCharSet = ANSI_CHARSET;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

// The name of the family the selected font was realised with.
int GetTextFace(HDC dc, int size, LPSTR face) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return 0;
    }
    const std::string family = Engine().FamilyOf(FontOf(*found));
    // Without a buffer the result is the size needed, terminator included; the count returned
    // after copying leaves the terminator out.
    if (face == nullptr) {
        return int(family.size()) + 1;
    }
    if (size <= 0) {
        return 0;
    }
    // One byte is held back for the NUL: "Arial" with a size of 4 is stored as "Ari" and returns
    // 3.
    const size_t copied = std::min(family.size(), size_t(size - 1));
    std::memcpy(face, family.data(), copied);
    face[copied] = '\0';
    return int(copied);
}
