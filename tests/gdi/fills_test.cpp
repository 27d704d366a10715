/*
 * Checks the area operations: FillRect, FrameRect, PatBlt and Rectangle, and the clip rectangle
 * that limits them. Each test starts from a black canvas, sometimes repainted, draws once or
 * twice, and looks at pixels, a character picture or the ink bounds. Brushes reach the drawing
 * either as an argument or through the context's current selection, depending on the call.
 */
#include "canvas.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

const std::map<uint32_t, char> kInk{{kBlack, '.'}, {kWhite, '#'}, {kRed, 'r'}, {kBlue, 'b'}};

class FillTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        canvas.Fill(kBlack);
    }
    Canvas canvas{8, 6};
};

TEST_F(FillTest, FillRectLeavesTheRightAndBottomEdges) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT rect{1, 1, 4, 3};
    EXPECT_EQ(FillRect(canvas.dc, &rect, red), 1);
    // The brush was passed as an argument and never selected into the context, so it can be
    // deleted right after use.
    DeleteObject(red);
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{1, 1, 4, 3}));
}

TEST_F(FillTest, FillRectWithTheNullBrushPaintsNothingAndABadBrushFails) {
    const RECT rect{0, 0, 8, 6};
    // A null brush counts as success with nothing to paint, unlike the next call, which passes a
    // colour index plus one in place of a brush handle and must return 0.
    EXPECT_EQ(FillRect(canvas.dc, &rect, GetStockObject(NULL_BRUSH)), 1);
    EXPECT_EQ(FillRect(canvas.dc, &rect, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1))), 0);
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{8, 6, 0, 0}));
}

TEST_F(FillTest, FrameRectOutlinesTheInsideOfTheRectangle) {
    const RECT rect{1, 1, 6, 5};
    FrameRect(canvas.dc, &rect, GetStockObject(WHITE_BRUSH));
    const std::vector<std::string> expected{
        "........",  //
        ".#####..",  //
        ".#...#..",  //
        ".#...#..",  //
        ".#####..",  //
        "........",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
}

struct PatBltCase {
    const char* name;
    DWORD rop;
    uint32_t expected;
};

class PatBltTest : public FillTest, public ::testing::WithParamInterface<PatBltCase> {};

TEST_P(PatBltTest, FillsTheAreaWithTheOperationsColour) {
    // Red makes the inverted result distinct: flipping the colour bits of 0xFF0000 gives 0x00FFFF,
    // which none of the other operations produces. The blue brush matters to PATCOPY alone.
    canvas.Fill(kRed);
    Selected brush(canvas.dc, CreateSolidBrush(RGB(0, 0, 255)));
    // A negative width counts leftwards from x.
    ASSERT_TRUE(PatBlt(canvas.dc, 5, 1, -3, 2, GetParam().rop));
    // Starting at x = 5 with width -3 covers columns 2 to 4, and height 2 covers rows 1 and 2. The
    // first two checks are opposite corners of that area, the other three lie just outside it.
    EXPECT_EQ(canvas.At(2, 1), GetParam().expected);
    EXPECT_EQ(canvas.At(4, 2), GetParam().expected);
    EXPECT_EQ(canvas.At(5, 1), kRed);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(2, 3), kRed);
}

INSTANTIATE_TEST_SUITE_P(Operations, PatBltTest,
                         ::testing::Values(PatBltCase{"Blackness", BLACKNESS, kBlack},
                                           PatBltCase{"Whiteness", WHITENESS, kWhite},
                                           PatBltCase{"PatternCopy", PATCOPY, kBlue},
                                           PatBltCase{"DestinationInverted", DSTINVERT, 0x00FFFF}),
                         testing_support::ByCaseName());

TEST_F(FillTest, PatBltRefusesOperationsThatNeedASource) {
    // PatBlt takes no source context, so SRCCOPY has nothing to copy from.
    EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 2, 2, SRCCOPY));
}

TEST_F(FillTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    // The outline lies inside the box, on columns 1 to 5 and rows 1 to 4, which leaves 3 by 2
    // pixels for the default white brush.
    Rectangle(canvas.dc, 1, 1, 6, 5);
    const std::vector<std::string> expected{
        "........",  //
        ".rrrrr..",  //
        ".r###r..",  //
        ".r###r..",  //
        ".rrrrr..",  //
        "........",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
}

TEST_F(FillTest, DrawingStaysInsideTheClipRectangleUntilItIsRemoved) {
    const RECT clip{2, 1, 5, 4};
    EXPECT_EQ(SelectClipRgnRect(canvas.dc, &clip), SIMPLEREGION);
    // Larger than the canvas on all sides, so the result is limited by the clip first and by the
    // surface once the clip is gone.
    const RECT everything{-10, -10, 100, 100};
    FillRect(canvas.dc, &everything, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(canvas.InkBounds(kBlack), clip);

    EXPECT_EQ(SelectClipRgnRect(canvas.dc, nullptr), SIMPLEREGION);
    FillRect(canvas.dc, &everything, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{0, 0, 8, 6}));
}

TEST_F(FillTest, IntersectingDisjointClipsLeavesNothingToDrawOn) {
    IntersectClipRect(canvas.dc, 0, 0, 2, 2);
    // Clips accumulate: the second rectangle is intersected with the first, not put in its place.
    // An empty clip blocks all drawing, which differs from having no clip, where the whole surface
    // is open.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 4, 4, 6, 6), NULLREGION);
    PatBlt(canvas.dc, 0, 0, 8, 6, WHITENESS);
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{8, 6, 0, 0}));
}

}  // namespace
}  // namespace gdi_test
