/*
 * Makes a palette from a picture and leaves the caller's CPalette owning it.
 */
#include "image/shared_palette.h"

#include "image/dib_image.h"

BOOL CreateSharedPalette(CPalette& palette) {
    DibImage picture;
    if (!picture.LoadDib("PALETTE")) return FALSE;
    HPALETTE made = picture.MakePalette();
    return made && palette.Attach(made);
}
