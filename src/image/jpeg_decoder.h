// Decoding a JPEG file held in memory into a new packed DIB, through the
// IJG library: 8-bit palette indices for a palette display, 24-bit colour
// elsewhere.
#pragma once

#include "platform/windows.h"

// The file being decoded, handed to the library piece by piece.
struct MemorySource {
    const BYTE* data;
    LONG size;
    LONG position;
};

// Copies up to `count` bytes from the source's position on and moves past
// them; returns how many were copied.
LONG ReadMemorySource(MemorySource& source, BYTE* buffer, LONG count);

// How a decoded true-colour picture is laid out in memory: in 24 bits, or
// in the drawing surface's own 32 bits for a picture kept to be drawn again
// and again. Palette indices are the same either way.
enum class PictureLayout { Compact, Canvas };

// The new DIB block of the picture, owned by the caller, or none when the
// data cannot be decoded. `bits` is 8 (onto `palette`) or 24.
HGLOBAL DecodeJpegMemory(const BYTE* data, long size, HPALETTE palette, int bits,
                         PictureLayout layout = PictureLayout::Compact);
HGLOBAL DecodeJpeg(MemorySource source, int bits, PictureLayout layout = PictureLayout::Compact);

// Tells the user about bad picture data, or ends the program when `fatal`.
void ShowMessage(BOOL fatal, const char* text);
void JpegTraceMessage(const char* text);
