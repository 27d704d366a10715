// The globe's own pictures on the shared palette: every frame, decoded to
// indices, against the plain reading of its colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "image/dib.h"
#include "image/jpeg_decoder.h"
#include "image/shared_palette.h"
#include "support/plain_dither.h"

namespace {

// Each picture resource is decoded twice from the same bytes, to 24-bit colour and to 8-bit
// indices on the shared palette. The colour rows then go through PlainDither, and the result has
// to equal the decoded indices row by row. One PlainDither serves a whole picture and gets its
// rows from the top down.
constexpr int kPictures = 32;

struct Resource {
    const BYTE* data = nullptr;
    long size = 0;
};

Resource GlobeJpeg(int picture) {
    char name[16];
    std::snprintf(name, sizeof name, "GLOBE%02d", picture);
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, name, RT_IMAGE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    // A picture that is not found comes back with null data and size 0, which the test rejects
    // before decoding.
    if (!loaded) return Resource{};
    return Resource{static_cast<const BYTE*>(LockResource(loaded)), long(SizeofResource(module, found))};
}

// A decoded DIB, freed when done with.
class Decoded {
public:
    explicit Decoded(HGLOBAL block) : m_block(block) {}
    ~Decoded() { GlobalFree(m_block); }
    // Two copies would free the same block twice.
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    const BITMAPINFOHEADER* Header() const { return m_block ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(m_block)) : nullptr; }

private:
    HGLOBAL m_block;
};

TEST(GlobeDitherTest, EveryFrameIsThePlainReadingOfItsColours) {
    CPalette shared;
    ASSERT_TRUE(CreateSharedPalette(shared));
    auto palette = static_cast<HPALETTE>(shared.GetSafeHandle());
    for (int picture = 0; picture < kPictures; ++picture) {
        SCOPED_TRACE(testing::Message() << "picture " << picture);
        const Resource jpeg = GlobeJpeg(picture);
        ASSERT_TRUE(jpeg.data);
        Decoded colour(DecodeJpegMemory(jpeg.data, jpeg.size, nullptr, 24));
        ASSERT_TRUE(colour.Header());
        Decoded indexed(DecodeJpegMemory(jpeg.data, jpeg.size, palette, 8));
        const BITMAPINFOHEADER* header = indexed.Header();
        ASSERT_TRUE(header);
        PlainDither plain(header->biWidth);
        const size_t rowSize = size_t(DibRowSize(header->biWidth, 8));
        for (int y = 0; y < header->biHeight; ++y) {
            // The DIB is stored bottom row first: with 100 rows, y = 0 reads stored row 99. The
            // stride comes from DibRowSize because DIB rows are padded to four bytes, and the
            // padding stays out of the comparison.
            const BYTE* row = DibBits(header) + rowSize * size_t(header->biHeight - 1 - y);
            ASSERT_EQ(std::vector<BYTE>(row, row + header->biWidth), plain.Row(SamplesOfRow(*colour.Header(), y)))
                << "row " << y;
        }
    }
}

}  // namespace
