/*
 * Builds small bitmaps in memory, draws them on a canvas through StretchDIBits and
 * SetDIBitsToDevice, and reads the pixels back to check where the source rows and colours ended
 * up. Dib holds the header, colour table and bits; a test fills the bits or hands over an RLE8
 * stream, draws, then compares single pixels, character pictures or ink bounds. The fixture starts
 * from a blue canvas, so blue stands for untouched in those comparisons. Refused formats must
 * return 0 lines and leave the canvas blue, while damaged RLE8 streams must still draw the part
 * that can be placed.
 */
#include <cstring>
#include <limits>
#include <string>

#include "canvas.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

constexpr uint32_t kColours[]{kBlack, kRed, kWhite, kBlue};

// A packed DIB built in memory: header and colour table, and its pixel bits
// in a block of exactly their size (so that reading past them is caught).
class Dib {
public:
    // Only 8-bit bitmaps get a colour table, of four entries. The header starts zeroed, so
    // biSizeImage stays 0 until SetStream runs. The height must be positive because it sizes the
    // bits; tests of other heights change the header afterwards.
    Dib(int width, int height, int bitCount, DWORD compression = BI_RGB) {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bitCount);
        header.biCompression = compression;
        header.biClrUsed = bitCount == 8 ? 4 : 0;
        info_.resize(sizeof header + 4 * header.biClrUsed);
        std::memcpy(info_.data(), &header, sizeof header);
        for (size_t i = 0; i < header.biClrUsed; ++i) {
            const uint32_t c = kColours[i];
            // RGBQUAD runs blue, green, red while the constants are 0xRRGGBB, so the low byte goes
            // first: kRed becomes 0, 0, 255.
            const RGBQUAD quad{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
            std::memcpy(info_.data() + sizeof header + 4 * i, &quad, sizeof quad);
        }
        // Rounds a row up to whole 32-bit words: 313 pixels at 8 bits are 2504 bits, (2504 + 31) /
        // 32 gives 79 words, so 316 bytes.
        stride = (size_t(width) * size_t(bitCount) + 31) / 32 * 4;
        bits.assign(stride * size_t(height), 0);
    }

    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info_.data()); }
    // The length must go into the header along with the stream, since an RLE8 bitmap whose
    // biSizeImage is 0 is expected to be refused.
    void SetStream(std::vector<uint8_t> stream) {
        bits = std::move(stream);
        Info()->bmiHeader.biSizeImage = DWORD(bits.size());
    }
    int Draw(HDC dc, int x, int y, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
             int srcHeight) {
        return StretchDIBits(dc, x, y, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight,
                             bits.data(), Info(), DIB_RGB_COLORS, SRCCOPY);
    }
    int DrawWhole(HDC dc, int x, int y) {
        const BITMAPINFOHEADER& header = Info()->bmiHeader;
        return Draw(dc, x, y, header.biWidth, header.biHeight, 0, 0, header.biWidth, header.biHeight);
    }

    size_t stride = 0;
    std::vector<uint8_t> bits;

private:
    std::vector<uint8_t> info_;
};

class DibTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        canvas.Fill(kBlue);
    }
    // Wider than the 313 by 3 bitmaps and one row taller, so ink outside the picture has somewhere
    // to show up in InkBounds.
    Canvas canvas{320, 4};
};

// Row r counted from the bottom, as the DIB stores it; padding holds index 3.
uint8_t IndexAt(int x, int rowFromBottom) { return uint8_t((x + rowFromBottom) % 3); }

// IndexAt gives just 0 to 2 and the padding holds 3, so rows read with the wrong stride would
// bring blue into the picture.
TEST_F(DibTest, EightBitRowsArePaddedAndStoredBottomUp) {
    Dib dib(313, 3, 8);
    ASSERT_EQ(dib.stride, 316u);
    std::fill(dib.bits.begin(), dib.bits.end(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int x = 0; x < 313; ++x) {
            dib.bits[size_t(r) * dib.stride + size_t(x)] = IndexAt(x, r);
        }
    }
    EXPECT_EQ(dib.DrawWhole(canvas.dc, 0, 0), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 313; ++x) {
            // Canvas row 0 is the last stored row: y = 0 looks up r = 2.
            ASSERT_EQ(canvas.At(x, y), kColours[IndexAt(x, 2 - y)]) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{0, 0, 313, 3}));
}

// Blue, green, red, and at 32 bits a byte nothing reads: rows padded to
// whole words, stored bottom up.
class TrueColourDibTest : public DibTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrueColourDibTest, RowsArePaddedAndStoredBottomUp) {
    const int bits = GetParam();
    const size_t bytes = size_t(bits / 8);
    Dib dib(313, 3, bits);
    ASSERT_EQ(dib.stride, bits == 24 ? 940u : 1252u);
    // Whatever the loop leaves alone keeps 0xFF: the one padding byte per row at 24 bits, the
    // fourth byte of each pixel at 32. Neither may reach the canvas.
    std::fill(dib.bits.begin(), dib.bits.end(), 0xFF);
    for (int r = 0; r < 3; ++r) {
        for (int x = 0; x < 313; ++x) {
            uint8_t* bgr = dib.bits.data() + size_t(r) * dib.stride + size_t(x) * bytes;
            bgr[0] = uint8_t(x);
            bgr[1] = uint8_t(r * 50);
            // Columns run past 255, so the bits above the low byte go into red; otherwise columns
            // 44 and 300 would look the same.
            bgr[2] = uint8_t(x >> 8);
        }
    }
    EXPECT_EQ(dib.DrawWhole(canvas.dc, 0, 1), 3);
    for (int y = 1; y < 4; ++y) {
        for (int x = 0; x < 313; ++x) {
            // The picture starts at y = 1, so canvas row y holds stored row 3 - y. At (300, 1)
            // that is red 1, green 100 and blue 44, or 0x01642C.
            const uint32_t expected = uint32_t(x >> 8) << 16 | uint32_t((3 - y) * 50) << 8 | uint32_t(x & 0xFF);
            ASSERT_EQ(canvas.At(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
    // Column 255 of stored row 0 comes out as 0x0000FF, the background itself, but it lies between
    // other inked pixels and so does not shrink the bounds.
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{0, 1, 313, 4}));
}

INSTANTIATE_TEST_SUITE_P(Depths, TrueColourDibTest, ::testing::Values(24, 32),
                         [](const auto& info) { return "Bits" + std::to_string(info.param); });

TEST_F(DibTest, SourceRectangleCountsRowsFromTheBottom) {
    Dib dib(4, 4, 8);
    for (int r = 0; r < 4; ++r) {
        for (int x = 0; x < 4; ++x) {
            dib.bits[size_t(r) * dib.stride + size_t(x)] = uint8_t(r);
        }
    }
    // Rows 1 and 2 from the bottom, columns 1 and 2: the top one drawn is row 2.
    EXPECT_EQ(dib.Draw(canvas.dc, 10, 0, 2, 2, 1, 1, 2, 2), 2);
    // Each index equals its stored row, so the upper pixel shows row 2, white, and the lower one
    // row 1, red.
    EXPECT_EQ(canvas.At(10, 0), kColours[2]);
    EXPECT_EQ(canvas.At(11, 1), kColours[1]);
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{10, 0, 12, 2}));
}

TEST_F(DibTest, StretchingRepeatsTheNearestPixel) {
    Dib dib(2, 2, 8);
    dib.bits[0] = 0;
    dib.bits[1] = 1;
    dib.bits[dib.stride] = 2;
    dib.bits[dib.stride + 1] = 3;
    // Each source pixel covers a 2 by 2 block, with the first stored row at the bottom. The result
    // counts the 2 source lines, not the 4 rows drawn.
    EXPECT_EQ(dib.Draw(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2), 2);
    const std::vector<std::string> expected{"wwbb", "wwbb", "00rr", "00rr"};
    std::vector<std::string> picture;
    for (const std::string& row : canvas.Picture({{kBlack, '0'}, {kRed, 'r'}, {kWhite, 'w'}, {kBlue, 'b'}})) {
        picture.push_back(row.substr(0, 4));
    }
    EXPECT_EQ(picture, expected);
}

TEST_F(DibTest, SetDIBitsToDeviceDrawsTheBandItIsGiven) {
    Dib dib(3, 4, 8);
    // The bits hold rows 1 and 2 (from the bottom) of a picture four rows high.
    dib.bits.assign(dib.stride * 2, 1);
    // The arguments 1 and 2 are the first row supplied and the number of rows. In a picture four
    // rows high, row r from the bottom lands on y = 3 - r, so rows 1 and 2 fill y = 2 and y = 1.
    // The bits hold just those two rows, so reading four would run past their end.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 3, 4, 0, 0, 1, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{0, 1, 3, 3}));
    EXPECT_EQ(canvas.At(0, 1), kRed);
}

struct RefusedCase {
    const char* name;
    int bitCount;
    DWORD compression;
    LONG height;
    UINT usage;
    DWORD rop;
};

class RefusedDibTest : public DibTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDibTest, DrawsNothingAndReportsNoLines) {
    const RefusedCase refused = GetParam();
    // Built with a height of 2 whatever the case says, because the constructor sizes the bits from
    // it and -2 turned into a size_t would be enormous.
    Dib dib(4, 2, refused.bitCount, refused.compression);
    dib.Info()->bmiHeader.biHeight = refused.height;
    EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 2, 0, 0, 4, 2, dib.bits.data(), dib.Info(), refused.usage,
                            refused.rop),
              0)
        << refused.name;
    // InkBounds starts from an inside-out rectangle, the surface size at left and top and zeros at
    // right and bottom, and returns it unchanged when no pixel differs.
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{320, 4, 0, 0}));
}

// Each case is one step away from a form that other tests here draw. The RLE8 entry lacks its size
// simply because this test does not call SetStream.
INSTANTIATE_TEST_SUITE_P(
    Formats, RefusedDibTest,
    ::testing::Values(RefusedCase{"4 bits", 4, BI_RGB, 2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"16 bits", 16, BI_RGB, 2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"24-bit RLE8", 24, BI_RLE8, 2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"RLE4", 8, BI_RLE4, 2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"RLE8 without its size", 8, BI_RLE8, 2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"top-down", 8, BI_RGB, -2, DIB_RGB_COLORS, SRCCOPY},
                      RefusedCase{"palette indexes", 8, BI_RGB, 2, DIB_PAL_COLORS, SRCCOPY},
                      RefusedCase{"another operation", 8, BI_RGB, 2, DIB_RGB_COLORS, PATCOPY}),
    testing_support::ByCaseName());

// Rows are counted from the bottom by turning the height over, which the
// lowest height a header can hold would overflow.
TEST_F(DibTest, TheLowestHeightAHeaderHoldsIsRefusedByBothCalls) {
    for (DWORD compression : {DWORD(BI_RGB), DWORD(BI_RLE8)}) {
        Dib dib(4, 2, 8, compression);
        // Negating -2147483648 gives a value that does not fit a 32-bit LONG. It is written after
        // construction, which needs a positive height.
        dib.Info()->bmiHeader.biHeight = std::numeric_limits<LONG>::min();
        EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 2, 0, 0, 4, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                                SRCCOPY),
                  0);
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 4, 2, 0, 0, 0, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
                  0);
    }
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{320, 4, 0, 0}));
}

// ---- RLE8 --------------------------------------------------------------------

struct Rle8Case {
    const char* name;
    // Pairs of count and index; a count of 0 starts an escape, where 0 ends the line, 1 ends the
    // bitmap, 2 moves by the next two bytes, and 3 or more is the length of a run of literal
    // indexes.
    std::vector<uint8_t> stream;
    // The 4×3 picture as drawn, top row first: 0 black, r red, w white;
    // '.' is a pixel the stream leaves alone.
    std::vector<std::string> expected;
};

class Rle8Test : public DibTest, public ::testing::WithParamInterface<Rle8Case> {};

TEST_P(Rle8Test, DecodesIntoThePicture) {
    const Rle8Case& rle = GetParam();
    Dib dib(4, 3, 8, BI_RLE8);
    dib.SetStream(rle.stream);
    dib.DrawWhole(canvas.dc, 0, 0);
    std::vector<std::string> picture;
    for (const std::string& row : canvas.Picture({{kBlack, '0'}, {kRed, 'r'}, {kWhite, 'w'}, {kBlue, '.'}})) {
        picture.push_back(row.substr(0, 4));
    }
    // The canvas has four rows and the bitmap three, so the last row is not part of the
    // comparison.
    picture.pop_back();
    EXPECT_EQ(picture, rle.expected) << rle.name;
    // An upper limit rather than an exact value, as some streams draw narrower pictures and some
    // nothing, which gives 0.
    EXPECT_LE(canvas.InkBounds(kBlue).right, 4) << rle.name;
}

// In the delta case one black pixel leaves the position at column 1; moving 2 right and 1 up puts
// the white one at column 3 of the middle row. In the padded case 0xEE only rounds three indexes
// up to an even count and is skipped, so the red pixel follows directly.
INSTANTIATE_TEST_SUITE_P(
    Escapes, Rle8Test,
    ::testing::Values(
        Rle8Case{"encoded run", {3, 1, 0, 1}, {"....", "....", "rrr."}},
        Rle8Case{"end of line", {2, 1, 0, 0, 1, 2, 0, 1}, {"....", "w...", "rr.."}},
        Rle8Case{"delta right and up", {1, 0, 0, 2, 2, 1, 1, 2, 0, 1}, {"....", "...w", "0..."}},
        Rle8Case{"absolute run padded to a word", {0, 3, 2, 0, 2, 0xEE, 1, 1, 0, 1}, {"....", "....", "w0wr"}},
        Rle8Case{"absolute run of even length", {0, 4, 1, 2, 1, 2, 0, 0, 1, 0, 0, 1}, {"....", "0...", "rwrw"}},
        Rle8Case{"end of bitmap stops", {1, 1, 0, 1, 3, 2}, {"....", "....", "r..."}}),
    testing_support::ByCaseName());

// Pixels beyond the row end are dropped, not wrapped, yet their bytes are still consumed: the run
// of six draws four, and the stream then continues at the pair 1, 2. An end of line brings the
// column back to 0 even after a delta past the row. A stream that stops early keeps what was drawn
// before, and index 200 shows as black.
INSTANTIATE_TEST_SUITE_P(
    Malformed, Rle8Test,
    ::testing::Values(
        Rle8Case{"run past the row end", {10, 1, 0, 1}, {"....", "....", "rrrr"}},
        Rle8Case{"absolute run past the row end", {0, 6, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0, 1, 2, 0, 1},
                 {"....", "w...", "rrrr"}},
        Rle8Case{"delta past the image", {0, 2, 200, 200, 2, 1, 0, 1}, {"....", "....", "...."}},
        Rle8Case{"delta past the row end", {0, 2, 250, 0, 1, 1, 0, 0, 1, 2}, {"....", "w...", "...."}},
        Rle8Case{"more lines than the image", {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1}, {"....", "....", "...."}},
        Rle8Case{"no end of bitmap", {2, 2}, {"....", "....", "ww.."}},
        Rle8Case{"truncated pair", {1}, {"....", "....", "...."}},
        Rle8Case{"truncated delta", {1, 1, 0, 2, 5}, {"....", "....", "r..."}},
        Rle8Case{"truncated absolute run", {0, 5, 2, 2}, {"....", "....", "ww.."}},
        Rle8Case{"absolute run ending at the stream's end", {0, 3, 2, 2, 2}, {"....", "....", "www."}},
        Rle8Case{"index past the colours used", {1, 200, 0, 1}, {"....", "....", "0..."}}),
    testing_support::ByCaseName());

// The stream sets just the first of two source pixels. Doubled in size it covers columns 0 and 1,
// and columns 2 and 3 keep the background.
TEST_F(DibTest, StretchedRle8LeavesUnsetPixelsAlone) {
    Dib dib(2, 1, 8, BI_RLE8);
    dib.SetStream({1, 1, 0, 1});
    EXPECT_EQ(dib.Draw(canvas.dc, 0, 0, 4, 2, 0, 0, 2, 1), 1);
    EXPECT_EQ(canvas.At(0, 1), kRed);
    EXPECT_EQ(canvas.InkBounds(kBlue), (RECT{0, 0, 2, 2}));
}

}  // namespace
}  // namespace gdi_test
