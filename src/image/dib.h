// Packed device-independent bitmaps: a BITMAPINFOHEADER, its colour table
// and the pixels in one block. These are the rules and operations shared by
// bitmap resources, bitmap files and decoded pictures.
#pragma once

#include <cstdint>

#include "platform/windows.h"

// The program's own resource type for pictures, bitmap and JPEG files alike.
#define RT_IMAGE MAKEINTRESOURCE(300)

// The widest and tallest picture the saver shows, far beyond any screen it
// fills: bitmap files and JPEG pictures claiming more are refused before
// anything is allocated for them.
inline constexpr int kLargestPictureSide = 4096;

// The colours-used field when set, else the full table of a depth of 8 bits
// or less, else none.
DWORD DibColourCount(const BITMAPINFOHEADER& header);
// Bytes of one pixel row, padded to a multiple of four.
uint64_t DibRowSize(int64_t width, int bitCount);
// The pixels follow the header and the colours-used entries of the table.
const BYTE* DibBits(const BITMAPINFOHEADER* header);

// The loaded type-300 resource called `name`, or none.
HGLOBAL FindImageResource(HINSTANCE module, const char* name);
// A movable block holding the packed bitmap of a bitmap file, or none.
HGLOBAL ReadDibFile(const char* fileName);
// A movable block with the header and colour table of the bitmap at the
// file's position, the file left at its pixels; none for what is not a
// bitmap this program can hold.
HGLOBAL ReadDibHeader(HFILE file);
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header);
// Negative destination sizes are multiples of the source size; a source
// size of -1 by -1 is the whole image. Without a header it only fills the
// destination with `rop`.
BOOL StretchDib(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, const BITMAPINFOHEADER* header,
                int xSrc, int ySrc, int srcWidth, int srcHeight, DWORD rop, UINT usage);
// TRUE on a screen of 256 colours or fewer that maps colours through a palette.
BOOL IsPaletteDisplay();
