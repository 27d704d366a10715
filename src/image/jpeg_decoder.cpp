#include "image/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "image/dib.h"
#include "image/jpeg_output.h"

namespace {

constexpr LONG kInputChunk = 4096;

// The library's source manager, fed from a MemorySource.
struct MemorySourceManager {
    jpeg_source_mgr library;
    MemorySource* source;
    JOCTET buffer[kInputChunk];
};

MemorySourceManager& SourceOf(j_decompress_ptr decoder) {
    return *reinterpret_cast<MemorySourceManager*>(decoder->src);
}

void InitSource(j_decompress_ptr) {}

// Past the end of the data the library warns of the premature end and
// sees an end-of-image marker, so a truncated file ends the picture
// instead of failing it.
boolean FillInputBuffer(j_decompress_ptr decoder) {
    MemorySourceManager& manager = SourceOf(decoder);
    LONG count = ReadMemorySource(*manager.source, manager.buffer, kInputChunk);
    if (count == 0) {
        WARNMS(decoder, JWRN_JPEG_EOF);
        manager.buffer[0] = 0xFF;
        manager.buffer[1] = JPEG_EOI;
        count = 2;
    }
    manager.library.next_input_byte = manager.buffer;
    manager.library.bytes_in_buffer = size_t(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr decoder, long count) {
    jpeg_source_mgr& library = SourceOf(decoder).library;
    if (count <= 0) return;
    while (size_t(count) > library.bytes_in_buffer) {
        count -= long(library.bytes_in_buffer);
        FillInputBuffer(decoder);
    }
    library.next_input_byte += count;
    library.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

void UseMemorySource(j_decompress_ptr decoder, MemorySourceManager& manager, MemorySource& source) {
    manager.source = &source;
    manager.library.next_input_byte = nullptr;
    manager.library.bytes_in_buffer = 0;
    manager.library.init_source = InitSource;
    manager.library.fill_input_buffer = FillInputBuffer;
    manager.library.skip_input_data = SkipInputData;
    manager.library.resync_to_restart = jpeg_resync_to_restart;
    manager.library.term_source = TermSource;
    decoder->src = &manager.library;
}

// The library's error manager, with the point a fatal error returns to.
struct DecoderErrors {
    jpeg_error_mgr library;
    std::jmp_buf returnPoint;
};

void OutputMessage(j_common_ptr decoder) {
    char text[JMSG_LENGTH_MAX];
    (*decoder->err->format_message)(decoder, text);
    JpegTraceMessage(text);
}

// Tells of the error, lets the library release everything it holds and
// abandons the decode.
[[noreturn]] void JpegErrorExit(j_common_ptr decoder) {
    OutputMessage(decoder);
    std::jmp_buf& returnPoint = reinterpret_cast<DecoderErrors*>(decoder->err)->returnPoint;
    jpeg_destroy(decoder);
    std::longjmp(returnPoint, 1);
}

// Warnings reach the user once per decode: the library counts the later ones.
jpeg_error_mgr* UseDecoderErrors(DecoderErrors& errors) {
    jpeg_std_error(&errors.library);
    errors.library.error_exit = JpegErrorExit;
    errors.library.output_message = OutputMessage;
    errors.library.trace_level = 0;
    return &errors.library;
}

int NormaliseDepth(int bits) { return bits == 15 || bits == 16 || bits > 24 ? 24 : bits; }

// Full colour without the library's own colour reduction. Where the DIB
// takes the colours as they are, the library writes them straight into it
// in the DIB's order.
void AskForFullColour(jpeg_decompress_struct& decoder, const JpegOutput& output) {
    decoder.out_color_space = output.directBytes == 0 ? JCS_RGB : output.directBytes == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    decoder.quantize_colors = FALSE;
    decoder.output_gamma = 1.0;
    decoder.do_block_smoothing = FALSE;
    // No pixel smoothing: the chroma is upsampled plainly, not interpolated.
    decoder.do_fancy_upsampling = FALSE;
}

// Up to a batch of rows into the places the output stage gives; fewer only
// at the end of the picture.
JDIMENSION ReadBatch(jpeg_decompress_struct& decoder, BYTE* const* rows) {
    JDIMENSION filled = 0;
    while (filled < JDIMENSION(kJpegRowBatch) && decoder.output_scanline < decoder.output_height) {
        JDIMENSION count = jpeg_read_scanlines(&decoder, const_cast<JSAMPARRAY>(rows) + filled,
                                               JDIMENSION(kJpegRowBatch) - filled);
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void DeliverRows(jpeg_decompress_struct& decoder, const JpegOutput& output) {
    for (;;) {
        BYTE* const* rows = output.rowsToFill();
        JDIMENSION count = ReadBatch(decoder, rows);
        if (count == 0) return;
        output.putRows(rows, int(count));
    }
}

const std::string kLargestShown =
    "the largest shown is " + std::to_string(kLargestPictureSide) + " x " + std::to_string(kLargestPictureSide);

// The header's sizes are checked before the library allocates anything for
// the picture: a few bytes can claim any size.
bool IsShowable(const jpeg_decompress_struct& decoder) {
    return decoder.image_width <= JDIMENSION(kLargestPictureSide) &&
           decoder.image_height <= JDIMENSION(kLargestPictureSide);
}

// Tells the user why the picture is not shown and abandons the decode.
HGLOBAL Refuse(jpeg_decompress_struct& decoder, const char* why) {
    char text[160];
    std::snprintf(text, sizeof text, "JPEG picture of %u x %u pixels not shown: %s.", unsigned(decoder.image_width),
                  unsigned(decoder.image_height), why);
    jpeg_destroy_decompress(&decoder);
    JpegTraceMessage(text);
    return nullptr;
}

// The decode of one picture, which a fatal error in the library abandons.
HGLOBAL DecodeInto(MemorySource& source, const JpegOutput& output, int depth) {
    jpeg_decompress_struct decoder;
    DecoderErrors errors;
    MemorySourceManager input;
    decoder.err = UseDecoderErrors(errors);
    if (setjmp(errors.returnPoint)) {
        JpegAbandonOutput();
        return nullptr;
    }
    jpeg_create_decompress(&decoder);
    UseMemorySource(&decoder, input, source);
    jpeg_read_header(&decoder, TRUE);
    if (!IsShowable(decoder)) return Refuse(decoder, kLargestShown.c_str());
    AskForFullColour(decoder, output);
    jpeg_start_decompress(&decoder);
    if (!output.begin(int(decoder.output_width), int(decoder.output_height), depth))
        return Refuse(decoder, "no memory for it");
    if (decoder.quantize_colors) output.putColourMap();
    DeliverRows(decoder, output);
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return output.end();
}

}  // namespace

LONG ReadMemorySource(MemorySource& source, BYTE* buffer, LONG count) {
    if (count <= 0) return 0;
    LONG copied = std::min(count, source.size - source.position);
    if (copied <= 0) return 0;
    std::memcpy(buffer, source.data + source.position, size_t(copied));
    source.position += copied;
    return copied;
}

HGLOBAL DecodeJpegMemory(const BYTE* data, long size, HPALETTE palette, int bits, PictureLayout layout) {
    RecordDecodePalette(palette);
    return DecodeJpeg(MemorySource{data, LONG(size), 0}, bits, layout);
}

HGLOBAL DecodeJpeg(MemorySource source, int bits, PictureLayout layout) {
    if (!source.data) return nullptr;
    int depth = NormaliseDepth(bits);
    if (depth != 8 && depth != 24) ShowMessage(TRUE, "JPEG decompression requires 8 or 24-bit target ");
    if (depth == 24 && layout == PictureLayout::Canvas) depth = 32;
    return DecodeInto(source, JpegSelectOutput(depth), depth);
}

void ShowMessage(BOOL fatal, const char* text) {
    if (fatal) FatalAppExit(0, text);
    MessageBox(nullptr, text, "Error", MB_OK);
}

void JpegTraceMessage(const char* text) { ShowMessage(FALSE, text); }
