// The output stage of the JPEG decoder: it builds a new bottom-up DIB from
// the rows the library delivers. At 24 and 32 bits the library writes blue,
// green, red (and at 32 an unused byte) straight into the DIB's rows; at 8 bits it writes red, green, blue
// samples into a batch that is mapped onto the decode palette with error
// diffusion.
#pragma once

#include "platform/windows.h"

// The library delivers at most this many rows to each step.
constexpr int kJpegRowBatch = 16;

// A movable block with a header for a bits × width × height DIB, room for a
// full colour table at 8 bits or less, and for the pixels; none when it
// cannot be had.
HGLOBAL CreateDib(int bits, int width, int height);

// The steps the decoder calls, chosen for the target depth.
struct JpegOutput {
    // Bytes of a pixel that the library writes into the DIB itself: blue,
    // green, red and at 4 an unused byte; 0 where it writes samples.
    int directBytes;
    // False when there is no memory for the picture.
    bool (*begin)(int width, int height, int bits);
    void (*putColourMap)();
    // Where the library writes the next rows, up to kJpegRowBatch of them.
    BYTE* const* (*rowsToFill)();
    void (*putRows)(BYTE* const* rows, int count);
    HGLOBAL (*end)();
};
JpegOutput JpegSelectOutput(int bits);

// The palette an 8-bit decode maps onto, recorded before it starts.
void RecordDecodePalette(HPALETTE palette);
bool JpegOutputBegin(int width, int height, int bits);
[[noreturn]] void JpegPutColourMap();
void JpegPutRows8(BYTE* const* rows, int count);
void JpegPutRows24(BYTE* const* rows, int count);
// The finished DIB, handed to the caller.
HGLOBAL JpegOutputEnd();
// Releases the DIB of a decode that failed, if one was started.
void JpegAbandonOutput();
