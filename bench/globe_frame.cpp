#include "globe_frame.h"

#include <jpeglib.h>

#include "image/dib.h"

GlobeFrame LoadGlobeFrame() {
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, "GLOBE00", RT_IMAGE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return GlobeFrame{};
    return GlobeFrame{static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

void DecodeWithTheLibraryAlone(const GlobeFrame& frame, std::vector<BYTE>& pixels) {
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, frame.data, frame.size);
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    size_t rowSize = size_t(decoder.output_width) * decoder.output_components;
    pixels.resize(rowSize * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = pixels.data() + rowSize * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
}
