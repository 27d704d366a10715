/*
 * Checks lines drawn with MoveTo, LineTo and Polyline: which pixels they cover, where they leave
 * the current position, and how pen width, clipping and the viewport origin affect them. LineTo
 * starts at the context's current position and moves it to the end point, so the order of calls
 * decides the shape. The rule behind most expected pictures is that a line covers its start but
 * not its end, which lets joined lines share a corner without drawing it twice.
 */
#include "canvas.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

const std::map<uint32_t, char> kInk{{kBlack, '.'}, {kWhite, '#'}, {kRed, 'r'}};

class LineTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        canvas.Fill(kBlack);
    }
    Canvas canvas{12, 8};
};

TEST_F(LineTest, FrameDrawnWithFourLinesOutlinesTheBoxInclusive) {
    Canvas frame(24, 24);
    Selected pen(frame.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    // The one-pixel frame of the rectangle (10, 10, 20, 20), one pixel outside it.
    MoveTo(frame.dc, 9, 9);
    // Each line leaves out its end pixel and the next one starts on it. The last line ends at (9,
    // 9), which the first has already drawn, so the outline closes.
    LineTo(frame.dc, 20, 9);
    LineTo(frame.dc, 20, 20);
    LineTo(frame.dc, 9, 20);
    LineTo(frame.dc, 9, 9);

    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool onOutline =
                (x >= 9 && x <= 20 && (y == 9 || y == 20)) || (y >= 9 && y <= 20 && (x == 9 || x == 20));
            EXPECT_EQ(frame.At(x, y), onOutline ? kWhite : kBlack) << "at (" << x << ", " << y << ")";
        }
    }
}

struct LineCase {
    POINT from;
    POINT to;
};

// Builds the text from the end points, since LineCase holds no name: the first case becomes "from
// 1,2 to 9,2".
std::string NameOfCase(const LineCase& c) {
    return "from " + std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.to.x) +
           "," + std::to_string(c.to.y);
}

class LineEndTest : public LineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEndTest, DrawsTheStartButNotTheEndAndMovesThePosition) {
    const LineCase line = GetParam();
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    MoveTo(canvas.dc, line.from.x, line.from.y);
    LineTo(canvas.dc, line.to.x, line.to.y);

    EXPECT_EQ(canvas.At(line.from.x, line.from.y), kWhite);
    EXPECT_EQ(canvas.At(line.to.x, line.to.y), kBlack);
    int drawn = 0;
    for (uint32_t pixel : canvas.Surface().Pixels()) {
        drawn += pixel == kWhite;
    }
    // One pixel per step along the longer axis, start included and end left out: from (10, 1) to
    // (2, 5) the distances are 8 and 4, so 8 pixels.
    EXPECT_EQ(drawn, std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y)));
    // MoveTo returns the position it replaces, x in the low word and y in the high word, which
    // makes it a way to read where LineTo stopped.
    const DWORD position = MoveTo(canvas.dc, 0, 0);
    EXPECT_EQ(SHORT(LOWORD(position)), line.to.x);
    EXPECT_EQ(SHORT(HIWORD(position)), line.to.y);
}

// Covers both directions, a diagonal, and slopes flatter and steeper than it. All points lie on
// the 12 by 8 canvas, so the pixel count is not cut by clipping.
INSTANTIATE_TEST_SUITE_P(Directions, LineEndTest,
                         ::testing::Values(LineCase{{1, 2}, {9, 2}}, LineCase{{9, 2}, {1, 2}},
                                           LineCase{{3, 1}, {3, 6}}, LineCase{{3, 6}, {3, 1}},
                                           LineCase{{1, 1}, {6, 6}}, LineCase{{10, 1}, {2, 5}},
                                           LineCase{{2, 7}, {4, 0}}),
                         testing_support::ByCaseName());

TEST_F(LineTest, ZeroLengthLineDrawsNothing) {
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    MoveTo(canvas.dc, 4, 4);
    LineTo(canvas.dc, 4, 4);
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{12, 8, 0, 0}));
}

TEST_F(LineTest, TwoPixelPenCoversTheRowAboveAndTheLine) {
    // With width 2 each point (x, y) covers columns x - 1 to x and rows y - 1 to y. The line from
    // (2, 4) to (8, 4) has points 2 to 7, so it inks columns 1 to 7 on rows 3 and 4.
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    MoveTo(canvas.dc, 2, 4);
    LineTo(canvas.dc, 8, 4);
    MoveTo(canvas.dc, 10, 1);
    LineTo(canvas.dc, 10, 3);
    const std::vector<std::string> expected{
        ".........rr.",  //
        ".........rr.",  //
        ".........rr.",  //
        ".rrrrrrr....",  //
        ".rrrrrrr....",  //
        "............",  //
        "............",  //
        "............",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
}

TEST_F(LineTest, PolylineDrawsEachCornerOnceAndLeavesTheLastPoint) {
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    // A position away from all the points, so the check below can tell whether Polyline changed
    // it.
    MoveTo(canvas.dc, 7, 7);
    const POINT points[]{{1, 1}, {5, 1}, {5, 5}, {2, 5}};
    ASSERT_TRUE(Polyline(canvas.dc, points, 4));
    const std::vector<std::string> expected{
        "............",  //
        ".#####......",  //
        ".....#......",  //
        ".....#......",  //
        ".....#......",  //
        "...###......",  //
        "............",  //
        "............",  //
    };
    EXPECT_EQ(canvas.Picture(kInk), expected);
    EXPECT_EQ(MoveTo(canvas.dc, 0, 0), DWORD(MAKELONG(7, 7))) << "Polyline keeps the current position";
    // A single point makes no segment, and the call must report failure.
    EXPECT_FALSE(Polyline(canvas.dc, points, 1));
}

TEST_F(LineTest, LinesAreClippedToTheSurfaceAndTheClipRectangle) {
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
    MoveTo(canvas.dc, -40, 2);
    LineTo(canvas.dc, 100, 2);
    // The ends lie far outside, yet the line fills the full width, on rows 1 and 2 because of the
    // two-pixel pen.
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{0, 1, 12, 3}));

    canvas.Fill(kBlack);
    IntersectClipRect(canvas.dc, 3, 0, 6, 8);
    MoveTo(canvas.dc, 0, 5);
    LineTo(canvas.dc, 12, 5);
    // The clip admits columns 3 to 5, and the pen at y = 5 covers rows 4 and 5.
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{3, 4, 6, 6}));
}

TEST_F(LineTest, NullPenDrawsNothingButStillMoves) {
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    MoveTo(canvas.dc, 1, 1);
    LineTo(canvas.dc, 9, 6);
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{12, 8, 0, 0}));
    // Without ink, the returned position is the only trace the line leaves.
    EXPECT_EQ(MoveTo(canvas.dc, 0, 0), DWORD(MAKELONG(9, 6)));
}

TEST_F(LineTest, ViewportOriginShiftsLogicalCoordinates) {
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    SetViewportOrg(canvas.dc, 4, 3);
    MoveTo(canvas.dc, 0, 0);
    LineTo(canvas.dc, 3, 0);
    // The origin is added to logical points: (0, 0) to (3, 0) inks canvas columns 4 to 6 on row 3.
    // InkBounds reads the surface directly, so it is not shifted.
    EXPECT_EQ(canvas.InkBounds(kBlack), (RECT{4, 3, 7, 4}));
}

}  // namespace
}  // namespace gdi_test
