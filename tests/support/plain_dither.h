// The error diffusion read step by step, one pixel after another, to hold
// the decoder's tuned loop to.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "image/dib.h"
#include "image/palette_table.h"

class PlainDither {
public:
    struct Rgb {
        int red;
        int green;
        int blue;
    };

    // A picture of rows `width` pixels wide, from no error.
    explicit PlainDither(int width) : m_errors(size_t(width)) {}

    std::vector<BYTE> Row(const std::vector<Rgb>& samples) {
        std::vector<BYTE> indices;
        int carry[3] = {0, 0, 0};
        for (size_t x = 0; x < samples.size(); ++x) {
            const int* error = m_errors[x].data();
            int sample[3] = {samples[x].red, samples[x].green, samples[x].blue};
            int value[3];
            for (int c = 0; c < 3; ++c) value[c] = std::clamp(sample[c] + error[c] + carry[c], 0, 255);
            BYTE index = PaletteLookupTable()[(value[0] >> 4) * 256 + (value[1] >> 4) * 16 + (value[2] >> 4)];
            indices.push_back(index);
            const PALETTEENTRY& chosen = PaletteSnapshot[index];
            int palette[3] = {chosen.peRed, chosen.peGreen, chosen.peBlue};
            for (int c = 0; c < 3; ++c) carry[c] = (value[c] - palette[c]) / 2;
            m_errors[x] = {carry[0], carry[1], carry[2]};
        }
        return indices;
    }

private:
    std::vector<std::array<int, 3>> m_errors;  // passed down, per column
};

// Row y (0 the top) of a 24-bit bottom-up DIB as the samples the 8-bit
// decode diffuses.
inline std::vector<PlainDither::Rgb> SamplesOfRow(const BITMAPINFOHEADER& colour, int y) {
    const BYTE* bgr = DibBits(&colour) + size_t(DibRowSize(colour.biWidth, 24)) * size_t(colour.biHeight - 1 - y);
    std::vector<PlainDither::Rgb> samples;
    for (int x = 0; x < colour.biWidth; ++x) samples.push_back({bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]});
    return samples;
}
