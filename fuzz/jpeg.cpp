// JPEG pictures decoded as the globe's frames are, to 8-bit indices of the
// shared palette or to 24-bit colour (QUORVANE_FUZZ_BITS).
#include "fuzz_support.h"
#include "image/jpeg_decoder.h"
#include "image/shared_palette.h"

namespace {

// Made once and kept to the end, past the platform's own tables.
HPALETTE SharedPalette() {
    static CPalette* palette = [] {
        auto* made = new CPalette;
        CreateSharedPalette(*made);
        return made;
    }();
    return static_cast<HPALETTE>(palette->m_hObject);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGLOBAL block = DecodeJpegMemory(data, long(size), SharedPalette(), QUORVANE_FUZZ_BITS);
    if (block) GlobalFree(block);
    return 0;
}
