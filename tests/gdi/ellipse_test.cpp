/*
 * Draws ellipses on a small red canvas and checks their exact shape, extent and clipping. The
 * fixture leaves the context's default black pen and white brush in place, so outline, fill and
 * untouched background have three distinct colours. Small shapes are compared as character
 * pictures and the rest by ink bounds or chosen pixels.
 */
#include "canvas.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

const std::map<uint32_t, char> kInk{{kRed, '.'}, {kBlack, 'o'}, {kWhite, 'w'}};

class EllipseTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        canvas.Fill(kRed);
    }
    Canvas canvas{12, 10};
};

TEST_F(EllipseTest, MarkerWithTheDefaultPenAndBrushIsARoundDot) {
    // A country marker at (5, 4): Ellipse(x - 2, y - 2, x + 2, y + 2).
    Ellipse(canvas.dc, 3, 2, 7, 6);
    const std::vector<std::string> expected{
        "............",  //
        "............",  //
        "....oo......",  //
        "...owwo.....",  //
        "...owwo.....",  //
        "....oo......",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
}

TEST_F(EllipseTest, LargerEllipseHasAClosedOutlineAroundItsFill) {
    // The box excludes its right and bottom edges, so the shape spans columns 1 to 10 and rows 1
    // to 8.
    Ellipse(canvas.dc, 1, 1, 11, 9);
    const std::vector<std::string> expected{
        "............",  //
        "....oooo....",  //
        "..oowwwwoo..",  //
        ".owwwwwwwwo.",  //
        ".owwwwwwwwo.",  //
        ".owwwwwwwwo.",  //
        ".owwwwwwwwo.",  //
        "..oowwwwoo..",  //
        "....oooo....",  //
        "............",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
}

struct BoxCase {
    const char* name;
    RECT box;
};

class EllipseExtentTest : public EllipseTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EllipseExtentTest, FillsExactlyTheMiddleOfEachEdgeOfItsBox) {
    const RECT box = GetParam().box;
    Ellipse(canvas.dc, box.left, box.top, box.right, box.bottom);
    EXPECT_EQ(canvas.InkBounds(kRed), box);
}

// All the boxes lie within the 12 by 10 canvas, so clipping cannot account for a difference
// between bounds and box.
INSTANTIATE_TEST_SUITE_P(Boxes, EllipseExtentTest,
                         ::testing::Values(BoxCase{"OnePixel", {0, 0, 1, 1}}, BoxCase{"TwoByTwo", {2, 2, 4, 4}},
                                           BoxCase{"WiderThanTall", {1, 1, 6, 4}},
                                           BoxCase{"TwelveByTen", {0, 0, 12, 10}},
                                           BoxCase{"TallerThanWide", {4, 0, 7, 9}}),
                         testing_support::ByCaseName());

TEST_F(EllipseTest, ReversedCornersDrawTheSameEllipse) {
    Ellipse(canvas.dc, 7, 6, 3, 2);
    EXPECT_EQ(canvas.InkBounds(kRed), (RECT{3, 2, 7, 6}));
}

TEST_F(EllipseTest, NullPenLeavesOnlyTheFillAndNullBrushOnlyTheOutline) {
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Ellipse(canvas.dc, 1, 1, 11, 9);
    // Both pixels belong to the outline when a pen is selected, as the picture of the same ellipse
    // above shows; without one the fill reaches them.
    EXPECT_EQ(canvas.At(1, 4), kWhite);
    EXPECT_EQ(canvas.At(4, 1), kWhite);

    canvas.Fill(kRed);
    // Selections stay in the context between drawings, so the pen has to be put back before the
    // brush is tested alone.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    Ellipse(canvas.dc, 1, 1, 11, 9);
    EXPECT_EQ(canvas.At(1, 4), kBlack);
    EXPECT_EQ(canvas.At(5, 4), kRed);

    canvas.Fill(kRed);
    // The null brush is still selected from the step before, so now neither outline nor fill is
    // drawn.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Ellipse(canvas.dc, 1, 1, 11, 9);
    EXPECT_EQ(canvas.InkBounds(kRed), (RECT{12, 10, 0, 0}));
}

TEST_F(EllipseTest, ClippedEllipseDrawsOnlyInsideTheSurface) {
    Ellipse(canvas.dc, -6, -6, 6, 6);
    // The ellipse is centred on the canvas corner, so just its lower right quarter shows, reaching
    // column 5 along the top and row 5 down the left side.
    EXPECT_EQ(canvas.InkBounds(kRed), (RECT{0, 0, 6, 6}));
}

}  // namespace
}  // namespace gdi_test
