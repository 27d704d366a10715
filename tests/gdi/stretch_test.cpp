// StretchBlt: whole factors repeat pixels, fractions blend only across a
// source pixel's edge, and a part drawn through a clip matches the whole.
#include <algorithm>

#include "canvas.h"
#include "platform/drawing.h"

namespace gdi_test {
namespace {

using StretchTest = GdiTest;

// A 2×2 source: red, blue over blue, red.
void PaintChecker(const Canvas& source) {
    source.Fill(kRed);
    platform::gdi::Surface& pixels = source.Surface();
    pixels.Row(0)[1] = kBlue;
    pixels.Row(1)[0] = kBlue;
}

TEST_F(StretchTest, AWholeFactorRepeatsEachPixelInEveryMode) {
    Canvas source(2, 2), dest(6, 6);
    PaintChecker(source);
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(dest.dc, mode);
        ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 6, 6, source.dc, 0, 0, 2, 2, SRCCOPY));
        EXPECT_EQ(dest.Picture({{kRed, 'r'}, {kBlue, 'b'}}),
                  (std::vector<std::string>{"rrrbbb", "rrrbbb", "rrrbbb", "bbbrrr", "bbbrrr", "bbbrrr"}))
            << "mode " << mode;
    }
}

// Enlarged by 1.5, the middle pixel of three straddles the edge between the
// two source pixels and takes half of each; the others stay pure.
TEST_F(StretchTest, HalftoneBlendsOnlyThePixelsThatStraddleAnEdge) {
    Canvas source(2, 1), dest(3, 1);
    source.Fill(kBlack);
    source.Surface().Row(0)[1] = kWhite;
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 3, 1, source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), kBlack);
    EXPECT_EQ(dest.At(1, 0), 0x808080u);
    EXPECT_EQ(dest.At(2, 0), kWhite);
}

// A row long enough to be stretched in groups of columns: every column
// must still take its own pixels.
TEST_F(StretchTest, LongRowsTakeEachColumnsOwnPixels) {
    Canvas source(16, 1), halftone(24, 1), tripled(48, 1);
    for (int x = 0; x < 16; ++x) source.Surface().Row(0)[x] = uint32_t(x * 16) * 0x010101;
    SetStretchBltMode(halftone.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(halftone.dc, 0, 0, 24, 1, source.dc, 0, 0, 16, 1, SRCCOPY));
    ASSERT_TRUE(StretchBlt(tripled.dc, 0, 0, 48, 1, source.dc, 0, 0, 16, 1, SRCCOPY));
    for (int k = 0; k < 8; ++k) {
        // Enlarged by 1.5: a pair of source pixels becomes the first, their mean, the second.
        EXPECT_EQ(halftone.At(3 * k, 0), source.At(2 * k, 0)) << "column " << 3 * k;
        EXPECT_EQ(halftone.At(3 * k + 1, 0), uint32_t(k * 32 + 8) * 0x010101) << "column " << 3 * k + 1;
        EXPECT_EQ(halftone.At(3 * k + 2, 0), source.At(2 * k + 1, 0)) << "column " << 3 * k + 2;
    }
    for (int x = 0; x < 48; ++x) EXPECT_EQ(tripled.At(x, 0), source.At(x / 3, 0)) << "column " << x;
}

// Enlarged by 1.5 both ways, each straddling pixel is the rounded mean of
// its two neighbours, channel by channel (each channel its own pattern, so
// bytes taken from the wrong place show), across rows of any length: the
// blends go many bytes at a time and finish a row's last bytes one by one.
TEST_F(StretchTest, HalftoneBlendsEveryChannelAcrossLongRowsAndDownColumns) {
    auto mean = [](uint32_t a, uint32_t b) {
        uint32_t blended = 0;
        for (int shift : {0, 8, 16, 24}) blended |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
        return blended;
    };
    // Destination pixel d of source pixels s: 3k and 3k + 2 are pixels 2k and 2k + 1, 3k + 1 their mean.
    auto enlarged = [&](auto pixel, int d) {
        const int k = d / 3;
        if (d % 3 == 1) return mean(pixel(2 * k), pixel(2 * k + 1));
        return pixel(2 * k + (d % 3) / 2);
    };
    for (const int sourceWidth : {2, 10, 22, 32}) {
        const int width = sourceWidth * 3 / 2;
        Canvas source(sourceWidth, 6), dest(width, 9);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < sourceWidth; ++x)
                source.Surface().Row(y)[x] = uint32_t(x * 23 + y * 5) % 256 << 16 | uint32_t(y * 41 + x) % 256 << 8 |
                                             uint32_t(x * 11 + y * 37 + 7) % 256;
        SetStretchBltMode(dest.dc, HALFTONE);
        ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, width, 9, source.dc, 0, 0, sourceWidth, 6, SRCCOPY));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t expected = enlarged(
                    [&](int row) { return enlarged([&](int column) { return source.At(column, row); }, x); }, y);
                ASSERT_EQ(dest.At(x, y), expected) << sourceWidth << " wide, at " << x << ", " << y;
            }
    }
}

TEST_F(StretchTest, OtherModesTakeTheNearestPixel) {
    Canvas source(2, 1), dest(3, 1);
    source.Fill(kBlack);
    source.Surface().Row(0)[1] = kWhite;
    EXPECT_EQ(GetStretchBltMode(dest.dc), BLACKONWHITE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 3, 1, source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.Picture({{kBlack, '.'}, {kWhite, 'W'}}), (std::vector<std::string>{".WW"}));
}

// A window repainted in pieces must show no seams: each piece, drawn through
// its clip, equals the same pixels of one stretch of the whole.
TEST_F(StretchTest, APartDrawnThroughAClipMatchesTheWhole) {
    Canvas source(16, 12), whole(45, 34), pieces(45, 34);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) source.Surface().Row(y)[x] = uint32_t(x * 0x100F01 + y * 0x0A0A00) & 0xFFFFFF;
    SetStretchBltMode(whole.dc, HALFTONE);
    SetStretchBltMode(pieces.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(whole.dc, 0, 0, 45, 34, source.dc, 0, 0, 16, 12, SRCCOPY));
    pieces.Fill(kWhite);
    const RECT parts[] = {{0, 0, 17, 13}, {17, 0, 45, 13}, {0, 13, 30, 34}, {30, 13, 45, 34}};
    for (const RECT& part : parts) {
        SelectClipRgnRect(pieces.dc, &part);
        ASSERT_TRUE(StretchBlt(pieces.dc, 0, 0, 45, 34, source.dc, 0, 0, 16, 12, SRCCOPY));
    }
    EXPECT_EQ(pieces.Surface().Pixels(), whole.Surface().Pixels());
}

// A screen's worth of pixels is stretched in bands at once: it must equal
// the same stretch made in strips each small enough to be made in one go,
// at a whole factor's rows and at a fraction's blended ones.
TEST_F(StretchTest, AScreenStretchedInBandsMatchesOneStretchedInStrips) {
    Canvas source(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) source.Surface().Row(y)[x] = uint32_t(x * 0x0B0305 + y * 0x030D07) & 0xFFFFFF;
    struct Screen {
        int width, height;
    };
    for (int mode : {HALFTONE, COLORONCOLOR})
        for (const Screen screen : {Screen{1440, 1080}, Screen{2048, 1536}}) {
            Canvas whole(screen.width, screen.height), strips(screen.width, screen.height);
            SetStretchBltMode(whole.dc, mode);
            SetStretchBltMode(strips.dc, mode);
            ASSERT_TRUE(StretchBlt(whole.dc, 0, 0, screen.width, screen.height, source.dc, 0, 0, 1024, 768, SRCCOPY));
            for (int top = 0; top < screen.height; top += 90) {
                const RECT strip{0, top, screen.width, std::min(top + 90, screen.height)};
                SelectClipRgnRect(strips.dc, &strip);
                ASSERT_TRUE(
                    StretchBlt(strips.dc, 0, 0, screen.width, screen.height, source.dc, 0, 0, 1024, 768, SRCCOPY));
            }
            EXPECT_TRUE(strips.Surface().Pixels() == whole.Surface().Pixels())
                << screen.width << "x" << screen.height << ", mode " << mode;
        }
}

TEST_F(StretchTest, PixelsOutsideTheClipAreLeftAlone) {
    Canvas source(2, 2), dest(6, 6);
    PaintChecker(source);
    dest.Fill(kWhite);
    const RECT clip{2, 2, 4, 4};
    SelectClipRgnRect(dest.dc, &clip);
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 6, 6, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.InkBounds(kWhite), clip);
}

// Past the source's edge there is nothing to copy: those pixels stay.
TEST_F(StretchTest, ASourceBeyondItsBitmapCopiesOnlyWhatExists) {
    Canvas source(2, 2), dest(4, 4);
    source.Fill(kRed);
    dest.Fill(kWhite);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 4, source.dc, 1, 1, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.Picture({{kRed, 'r'}, {kWhite, '.'}}), (std::vector<std::string>{"rr..", "rr..", "....", "...."}));
}

TEST_F(StretchTest, RefusesWhatItCannotDraw) {
    Canvas source(2, 2), dest(4, 4);
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, 4, 4, source.dc, 0, 0, 2, 2, PATCOPY));
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, -4, 4, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, 4, 4, source.dc, 0, 0, 0, 2, SRCCOPY));
    EXPECT_EQ(SetStretchBltMode(dest.dc, 5), 0);
    EXPECT_EQ(GetStretchBltMode(dest.dc), BLACKONWHITE);
}

std::vector<uint32_t> Pixels(const Canvas& canvas) {
    return std::vector<uint32_t>(canvas.Surface().Pixels().begin(), canvas.Surface().Pixels().end());
}

// With memory for stretched areas: the results kept and recalled are the
// ones stretching again gives, for the pixels as they are now.
class StretchMemoryTest : public GdiTest {
protected:
    void TearDown() override {
        platform::drawing::KeepStretchedAreas(0);
        GdiTest::TearDown();
    }

    // A source of distinct pixels, `seed` telling them apart, enlarged by
    // 1.5 with blending onto a fresh destination: the pixels of the result.
    std::vector<uint32_t> Enlarge(int seed) {
        EnlargeUnread(seed);
        return Pixels(dest);
    }
    // The same, the destination not read afterwards.
    void EnlargeUnread(int seed) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) source.Surface().Row(y)[x] = uint32_t(seed * 7919 + y * 20 + x) * 2654435761u;
        dest.Fill(kBlack);
        SetStretchBltMode(dest.dc, HALFTONE);
        EXPECT_TRUE(StretchBlt(dest.dc, 2, 2, 30, 30, source.dc, 0, 0, 20, 20, SRCCOPY));
    }

    Canvas source{20, 20}, dest{34, 34};
};

TEST_F(StretchMemoryTest, AResultIsKeptTheSecondTimeAndRecalledForTheSamePixelsOnly) {
    const std::vector<uint32_t> first = Enlarge(1), second = Enlarge(2);
    platform::drawing::KeepStretchedAreas(size_t(1) << 20);
    EXPECT_EQ(Enlarge(1), first);
    EXPECT_EQ(platform::drawing::StretchedAreaBytes(), 0u);
    EXPECT_EQ(Enlarge(1), first);
    EXPECT_EQ(platform::drawing::StretchedAreaBytes(), 30u * 30u * 4u);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Enlarge(1), first) << "round " << round;
        EXPECT_EQ(Enlarge(2), second) << "round " << round;
    }
    // One pixel changed is another source.
    source.Surface().Row(7)[7] ^= 0xFFFFFF;
    dest.Fill(kBlack);
    ASSERT_TRUE(StretchBlt(dest.dc, 2, 2, 30, 30, source.dc, 0, 0, 20, 20, SRCCOPY));
    EXPECT_NE(Pixels(dest), first);
}

// A recalled result is only named on the destination until it is read or
// drawn on: what is drawn next over part of it, stretched or filled, leaves
// the rest of it as stretching every time leaves it.
TEST_F(StretchMemoryTest, DrawingOverPartOfARecalledResultKeepsTheRest) {
    struct Over {
        const char* name;
        void (*draw)(const Canvas& source, const Canvas& dest);
    };
    const Over overs[] = {
        {"a fill", [](const Canvas&, const Canvas& dest) {
             const RECT square{10, 10, 14, 14};
             FillRect(dest.dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         }},
        {"a smaller stretch", [](const Canvas& source, const Canvas& dest) {
             StretchBlt(dest.dc, 8, 8, 12, 12, source.dc, 0, 0, 8, 8, SRCCOPY);
         }},
        {"a stretch over it and beyond", [](const Canvas& source, const Canvas& dest) {
             StretchBlt(dest.dc, 0, 0, 34, 34, source.dc, 0, 0, 20, 20, SRCCOPY);
         }},
    };
    for (const Over& over : overs) {
        EnlargeUnread(1);
        over.draw(source, dest);
        const std::vector<uint32_t> expected = Pixels(dest);
        platform::drawing::KeepStretchedAreas(size_t(1) << 20);
        for (int round = 0; round < 3; ++round) EnlargeUnread(1);
        over.draw(source, dest);
        EXPECT_EQ(Pixels(dest), expected) << over.name;
        platform::drawing::KeepStretchedAreas(0);
    }
}

// Beyond the memory given, a result made again onto a window is made aside
// and named there: it shows what stretching into the window shows, and
// rows still held by whoever shows them (a window system still reading
// them) are never written again; with both held, the next goes into the
// window's own rows.
TEST_F(StretchMemoryTest, AResultNotKeptIsMadeAsideAndNotWrittenOverWhileHeld) {
    const std::vector<uint32_t> results[] = {Enlarge(1), Enlarge(2), Enlarge(3)};
    auto surface = std::make_shared<platform::gdi::Surface>(34, 34);
    const HDC window = platform::gdi::CreateSurfaceDC(surface);
    SetStretchBltMode(window, HALFTONE);
    auto enlargeTwice = [&](int seed) {
        EnlargeUnread(seed);
        for (int time = 0; time < 2; ++time)
            EXPECT_TRUE(StretchBlt(window, 2, 2, 30, 30, source.dc, 0, 0, 20, 20, SRCCOPY));
    };
    auto shown = [&] {
        surface->Settle();
        return std::vector<uint32_t>(std::as_const(*surface).Pixels().begin(),
                                     std::as_const(*surface).Pixels().end());
    };
    auto rows = [](const std::shared_ptr<const platform::gdi::PixelRows>& held) {
        return std::vector<uint32_t>(held->begin(), held->end());
    };
    platform::drawing::KeepStretchedAreas(16 * 30 * 30 * 4 - 1);
    enlargeTwice(1);
    ASSERT_TRUE(surface->duplicate && surface->duplicate->reused);
    const auto first = surface->duplicate->rows;
    const std::vector<uint32_t> firstRows = rows(first);
    EXPECT_EQ(shown(), results[0]);
    enlargeTwice(2);
    ASSERT_TRUE(surface->duplicate && surface->duplicate->rows != first);
    const auto second = surface->duplicate->rows;
    const std::vector<uint32_t> secondRows = rows(second);
    EXPECT_EQ(shown(), results[1]);
    enlargeTwice(3);
    EXPECT_EQ(shown(), results[2]);
    EXPECT_EQ(rows(first), firstRows);
    EXPECT_EQ(rows(second), secondRows);
    EXPECT_EQ(platform::drawing::StretchedAreaBytes(), 0u);
    DeleteDC(window);
}

TEST_F(StretchMemoryTest, NothingIsKeptBeyondTheMemoryGiven) {
    const std::vector<uint32_t> first = Enlarge(1);
    // A sixteenth of this is less than one result.
    platform::drawing::KeepStretchedAreas(16 * 30 * 30 * 4 - 1);
    for (int round = 0; round < 4; ++round) EXPECT_EQ(Enlarge(1), first) << "round " << round;
    EXPECT_EQ(platform::drawing::StretchedAreaBytes(), 0u);
    // Setting the memory again forgets what was kept.
    platform::drawing::KeepStretchedAreas(size_t(1) << 20);
    for (int round = 0; round < 2; ++round) Enlarge(1);
    EXPECT_GT(platform::drawing::StretchedAreaBytes(), 0u);
    platform::drawing::KeepStretchedAreas(size_t(1) << 20);
    EXPECT_EQ(platform::drawing::StretchedAreaBytes(), 0u);
    EXPECT_EQ(Enlarge(1), first);
}

}  // namespace
}  // namespace gdi_test
