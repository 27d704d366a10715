#include "image/shared_palette.h"

#include "image/dib_image.h"

namespace {

HPALETTE g_decodePalette = nullptr;

}  // namespace

BOOL CreateSharedPalette(CPalette& palette) {
    DibImage picture;
    if (!picture.LoadDib("PALETTE")) return FALSE;
    HPALETTE made = picture.MakePalette();
    return made && palette.Attach(made);
}

void SetDecodePalette(HPALETTE palette) { g_decodePalette = palette; }

HPALETTE DecodePalette() { return g_decodePalette; }
