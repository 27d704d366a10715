#include "globe_frame.h"

#include <jpeglib.h>

#include <algorithm>

#include "image/dib.h"
#include "image/jpeg_output.h"

GlobeFrame LoadGlobeFrame() {
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, "GLOBE00", RT_IMAGE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return GlobeFrame{};
    return GlobeFrame{static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

// With the settings the program's decoder asks for (plain upsampling of the
// chroma, no smoothing) and rows read in its batches, so that a path's ratio
// counts only what the program adds to the library's work.
void DecodeWithTheLibraryAlone(const GlobeFrame& frame, std::vector<BYTE>& pixels) {
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, frame.data, frame.size);
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    decoder.do_fancy_upsampling = FALSE;
    decoder.do_block_smoothing = FALSE;
    jpeg_start_decompress(&decoder);
    size_t rowSize = size_t(decoder.output_width) * decoder.output_components;
    pixels.resize(rowSize * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW rows[kJpegRowBatch];
        const JDIMENSION first = decoder.output_scanline;
        const JDIMENSION count = std::min(JDIMENSION(kJpegRowBatch), decoder.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels.data() + rowSize * (first + i);
        jpeg_read_scanlines(&decoder, rows, count);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
}
