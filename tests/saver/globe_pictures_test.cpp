// The globe's kept pictures against decoding each one as it is shown, in
// the orders the animation shows them (forward, and back as a spin turns
// it), at true colour and on a 256-colour display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "globe/globe_frames.h"
#include "image/dib.h"
#include "image/shared_palette.h"
#include "platform/display.h"
#include "support/drawn_pixels.h"

namespace {

constexpr int kPictures = 32;

// Twice round forward, back for a round and a half, a few steps forward
// again and back again: every way the animation reaches a picture.
std::vector<int> AnimationOrder() {
    std::vector<int> order;
    int picture = 0;
    auto turn = [&](int steps, int direction) {
        for (int i = 0; i < steps; ++i) {
            order.push_back(picture);
            picture = (picture + direction + kPictures) % kPictures;
        }
    };
    turn(2 * kPictures, 1);
    turn(kPictures + kPictures / 2, -1);
    turn(5, 1);
    turn(7, -1);
    return order;
}

DibImage DecodedAgain(int picture, HPALETTE palette) {
    char name[32];
    std::snprintf(name, sizeof name, "globe%02d", picture);
    DibImage decoded;
    decoded.LoadJpeg(name, palette);
    return decoded;
}

// Each pixel's blue, green and red, whatever the layout.
std::vector<BYTE> Colours(const DibImage& image) {
    const BITMAPINFOHEADER& header = *image.Header();
    const int bytes = header.biBitCount / 8;
    const size_t stride = size_t(DibRowSize(header.biWidth, header.biBitCount));
    std::vector<BYTE> colours;
    for (int y = 0; y < header.biHeight; ++y)
        for (int x = 0; x < header.biWidth; ++x) {
            const BYTE* pixel = DibBits(&header) + stride * size_t(y) + size_t(x) * size_t(bytes);
            colours.insert(colours.end(), pixel, pixel + std::min(bytes, 3));
        }
    return colours;
}

class GlobePicturesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::display::Configure(800, 600, GetParam());
        ASSERT_TRUE(CreateSharedPalette(m_palette));
    }
    void TearDown() override { platform::display::Configure(800, 600, 24); }

    HPALETTE Palette() const { return static_cast<HPALETTE>(m_palette.GetSafeHandle()); }

    CPalette m_palette;
};

TEST_P(GlobePicturesTest, AKeptPictureIsTheOneDecodingItAgainGives) {
    const int bits = GetParam();
    GlobeFrames kept;
    for (int picture : AnimationOrder()) {
        const DibImage decoded = DecodedAgain(picture, Palette());
        const GlobePicture shown = kept.Picture(picture, Palette());
        ASSERT_FALSE(decoded.IsEmpty());
        ASSERT_FALSE(shown.IsEmpty());
        ASSERT_EQ(shown.Width(), decoded.GetWidth());
        ASSERT_EQ(shown.Height(), decoded.GetHeight());
        const auto drawn = DrawnPixels(shown.Width(), shown.Height(), [&](HDC dc) { shown.Draw(dc, 0, 0); });
        EXPECT_TRUE(drawn == DrawnPixels(shown.Width(), shown.Height(), [&](HDC dc) { decoded.Draw(dc, 0, 0); }))
            << "picture " << picture;
        // Kept as the canvas takes them: indices at 8 bits, a bitmap of the
        // screen's pixels otherwise.
        EXPECT_EQ(shown.Indices().IsEmpty(), bits != 8);
        if (bits == 8) {
            EXPECT_TRUE(Colours(shown.Indices()) == Colours(decoded)) << "picture " << picture;
            const size_t bytes = size_t(DibRowSize(decoded.GetWidth(), 8)) * size_t(decoded.GetHeight());
            EXPECT_EQ(std::memcmp(DibBits(shown.Indices().Header()), DibBits(decoded.Header()), bytes), 0)
                << "picture " << picture;
        }
    }
}

TEST_P(GlobePicturesTest, APictureShownAgainIsNotDecodedAgain) {
    GlobeFrames kept;
    const GlobePicture first = kept.Picture(3, Palette());
    ASSERT_FALSE(first.IsEmpty());
    for (int picture = 4; picture < kPictures; ++picture) kept.Picture(picture, Palette());
    EXPECT_EQ(kept.Picture(3, Palette()).Storage(), first.Storage());
    EXPECT_TRUE(kept.Picture(-1, Palette()).IsEmpty());
    EXPECT_TRUE(kept.Picture(kPictures, Palette()).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Displays, GlobePicturesTest, ::testing::Values(8, 24),
                         [](const auto& info) { return info.param == 8 ? "Colours256" : "TrueColour"; });

}  // namespace
