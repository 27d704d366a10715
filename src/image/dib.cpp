/*
 * Works out the layout of packed bitmaps and passes them to GDI. The colour count decides both the
 * palette's size and, through biClrUsed, where the pixels begin, so StretchDib depends on a header
 * with that field filled in.
 */
#include "image/dib.h"

#include <vector>

DWORD DibColourCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0) return header.biClrUsed;
    if (header.biBitCount <= 8) return DWORD(1) << header.biBitCount;
    return 0;
}

// Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units,
// 32 bytes.
uint64_t DibRowSize(int64_t width, int bitCount) { return uint64_t((width * bitCount + 31) / 32) * 4; }

// Reads biClrUsed as it stands, where DibColourCount would turn 0 into a full table; ReadDibHeader
// stores the count in the field.
const BYTE* DibBits(const BITMAPINFOHEADER* header) {
    return reinterpret_cast<const BYTE*>(header) + header->biSize + sizeof(RGBQUAD) * header->biClrUsed;
}

HGLOBAL FindImageResource(HINSTANCE module, const char* name) {
    if (!module || !name) return nullptr;
    HRSRC resource = FindResource(module, name, RT_IMAGE);
    return resource ? LoadResource(module, resource) : nullptr;
}

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header) {
    DWORD count = DibColourCount(*header);
    if (count == 0) return nullptr;
    // LOGPALETTE already contains one entry, so 256 colours need 255 more. The return above keeps
    // count - 1 from wrapping round at 0.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(count);
    const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
    for (DWORD i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return CreatePalette(palette);
}

BOOL StretchDib(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, const BITMAPINFOHEADER* header,
                int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop, UINT usage) {
    if (!header) return PatBlt(hdc, xDest, yDest, destWidth, destHeight, rop);
    if (srcWidth == -1 && srcHeight == -1) {
        srcWidth = header->biWidth;
        srcHeight = header->biHeight;
    }
    if (destWidth < 0 && destHeight < 0) {
        // A width of -2 on a source 100 wide becomes 200. This applies only when both sizes are
        // negative.
        destWidth = -destWidth * srcWidth;
        destHeight = -destHeight * srcHeight;
    }
    int lines = StretchDIBits(hdc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight,
                              DibBits(header), reinterpret_cast<const BITMAPINFO*>(header), usage, rop);
    return lines > 0;
}

BOOL IsPaletteDisplay() {
    HDC screen = GetDC(nullptr);
    // Planes count towards the depth: 1 bit on each of 4 planes makes 4 bits, 16 colours.
    bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) &&
                   GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) <= 8;
    ReleaseDC(nullptr, screen);
    return palette;
}
