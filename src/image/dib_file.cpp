// Bitmap files found by bare name can come from anywhere, so whatever in
// them this program could not hold and draw is refused here, before any
// size taken from the file is trusted.
#include <cstring>
#include <limits>

#include "image/dib.h"

namespace {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
constexpr DWORD kLargestColourTable = 256;

bool ReadExactly(HFILE file, void* buffer, UINT count) { return _lread(file, buffer, count) == count; }

WORD ReadWord(const BYTE* bytes) { return WORD(bytes[0] | bytes[1] << 8); }
DWORD ReadDword(const BYTE* bytes) { return DWORD(ReadWord(bytes)) | DWORD(ReadWord(bytes + 2)) << 16; }

// The older 12-byte form, widened to the header the program holds.
BITMAPINFOHEADER FromCoreHeader(const BYTE* bytes) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, bytes, sizeof core);
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = core.bcWidth;
    header.biHeight = core.bcHeight;
    header.biPlanes = core.bcPlanes;
    header.biBitCount = core.bcBitCount;
    header.biClrUsed = header.biBitCount <= 8 ? DWORD(1) << header.biBitCount : 0;
    header.biClrImportant = header.biClrUsed;
    return header;
}

bool IsKnownDepth(WORD bitCount) {
    switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
    }
}

bool IsKnownCompression(const BITMAPINFOHEADER& header) {
    switch (header.biCompression) {
    case BI_RGB: return true;
    case BI_RLE8: return header.biBitCount == 8;
    case BI_RLE4: return header.biBitCount == 4;
    default: return false;
    }
}

bool FitsColourTable(const BITMAPINFOHEADER& header) {
    DWORD limit = header.biBitCount <= 8 ? DWORD(1) << header.biBitCount : kLargestColourTable;
    return header.biClrUsed <= limit;
}

bool IsSupportedHeader(const BITMAPINFOHEADER& header) {
    return header.biWidth > 0 && header.biWidth <= kLargestPictureSide && header.biHeight > 0 &&
           header.biHeight <= kLargestPictureSide && header.biPlanes == 1 && IsKnownDepth(header.biBitCount) &&
           IsKnownCompression(header) && FitsColourTable(header);
}

// Fills in an image size of 0 from the row size; refuses uncompressed
// pixels that would not cover every row.
bool SettleImageSize(BITMAPINFOHEADER& header) {
    uint64_t rowsSize = DibRowSize(header.biWidth, header.biBitCount) * uint64_t(header.biHeight);
    if (header.biSizeImage == 0) {
        if (rowsSize > std::numeric_limits<DWORD>::max()) return false;
        header.biSizeImage = DWORD(rowsSize);
    }
    return header.biCompression != BI_RGB || header.biSizeImage >= rowsSize;
}

// Widens (blue, green, red) triples to quads in place, from the last entry
// down so that no triple is overwritten before it is moved.
void WidenCoreColourTable(RGBQUAD* table, DWORD count) {
    const BYTE* triples = reinterpret_cast<const BYTE*>(table);
    for (DWORD i = count; i-- > 0;) {
        const BYTE* triple = triples + 3 * i;
        table[i] = RGBQUAD{triple[0], triple[1], triple[2], 0};
    }
}

LONG BytesLeft(HFILE file) {
    LONG here = _llseek(file, 0, 1);
    LONG end = _llseek(file, 0, 2);
    _llseek(file, here, 0);
    return here < 0 || end < here ? 0 : end - here;
}

// Reads either header form at the file's position into `header`, leaving
// the file at the colour table.
bool ReadInfoHeader(HFILE file, BITMAPINFOHEADER& header, bool& core) {
    BYTE raw[kInfoHeaderSize];
    if (!ReadExactly(file, raw, sizeof raw)) return false;
    core = ReadDword(raw) == kCoreHeaderSize;
    if (core) {
        header = FromCoreHeader(raw);
        _llseek(file, -LONG(kInfoHeaderSize - kCoreHeaderSize), 1);
    } else {
        std::memcpy(&header, raw, sizeof header);
    }
    return header.biSize == kInfoHeaderSize && IsSupportedHeader(header) && SettleImageSize(header);
}

bool ReadColourTable(HFILE file, RGBQUAD* table, DWORD count, bool core) {
    if (!core) return ReadExactly(file, table, sizeof(RGBQUAD) * count);
    if (!ReadExactly(file, table, sizeof(RGBTRIPLE) * count)) return false;
    WidenCoreColourTable(table, count);
    return true;
}

HGLOBAL Discard(HGLOBAL block) {
    GlobalFree(block);
    return nullptr;
}

// Grows the header block by the pixels that follow in the file; none when
// the file holds fewer than the header claims.
HGLOBAL ReadPixels(HFILE file, HGLOBAL block) {
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    DWORD pixelStart = header->biSize + sizeof(RGBQUAD) * header->biClrUsed;
    DWORD imageSize = header->biSizeImage;
    GlobalUnlock(block);
    if (imageSize > DWORD(BytesLeft(file))) return Discard(block);
    HGLOBAL grown = GlobalReAlloc(block, pixelStart + imageSize, GMEM_MOVEABLE);
    if (!grown) return Discard(block);
    auto* bytes = static_cast<BYTE*>(GlobalLock(grown));
    bool complete = ReadExactly(file, bytes + pixelStart, imageSize);
    GlobalUnlock(grown);
    return complete ? grown : Discard(grown);
}

}  // namespace

HGLOBAL ReadDibHeader(HFILE file) {
    LONG start = _llseek(file, 0, 1);
    BYTE fileHeader[sizeof(BITMAPFILEHEADER)];
    if (start < 0 || !ReadExactly(file, fileHeader, sizeof fileHeader)) return nullptr;
    DWORD pixelOffset = 0;
    if (ReadWord(fileHeader) == kBitmapFileType)
        pixelOffset = ReadDword(fileHeader + offsetof(BITMAPFILEHEADER, bfOffBits));
    else
        _llseek(file, start, 0);
    if (pixelOffset > DWORD(std::numeric_limits<LONG>::max() - start)) return nullptr;

    BITMAPINFOHEADER header;
    bool core = false;
    if (!ReadInfoHeader(file, header, core)) return nullptr;
    header.biClrUsed = DibColourCount(header);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kInfoHeaderSize + sizeof(RGBQUAD) * header.biClrUsed);
    if (!block) return nullptr;
    auto* held = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *held = header;
    bool complete = ReadColourTable(file, reinterpret_cast<RGBQUAD*>(held + 1), header.biClrUsed, core);
    GlobalUnlock(block);
    if (!complete) return Discard(block);
    if (pixelOffset != 0) _llseek(file, start + LONG(pixelOffset), 0);
    return block;
}

HGLOBAL ReadDibFile(const char* fileName) {
    OFSTRUCT info;
    HFILE file = OpenFile(fileName, &info, OF_READ);
    if (file == HFILE_ERROR) return nullptr;
    HGLOBAL block = ReadDibHeader(file);
    if (block) block = ReadPixels(file, block);
    _lclose(file);
    return block;
}
