// The advertisement on a canvas of its own the size of the 800×600 layout:
// it starts on a black screen, centred, shows from its first step on,
// drifts one pixel diagonally a step without a trail, and turns at each edge
// of the canvas once it touches it.
#include "content/advert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/case_names.h"
#include "support/part_canvas.h"

namespace {

const CRect kCanvas(0, 0, 800, 600);

using Pixels = std::vector<COLORREF>;

Pixels PixelsIn(const ElementCanvas& screen, const CRect& area) {
    Pixels pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
}

// How many pixels outside the area are not black.
int LitOutside(const ElementCanvas& screen, const CRect& area) {
    int lit = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            lit += !area.PtInRect(CPoint(x, y)) && screen.Pixel(x, y) != RGB(0, 0, 0);
    return lit;
}

class AdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_advert.Compose(kCanvas);
        ASSERT_TRUE(m_advert.Start()) << "no advertisement picture";
        ASSERT_TRUE(m_advert.IsVisible());
    }
    CRect Bounds() const { return m_advert.Picture().GetBounds(); }

    // The display the advertisement replaces: anything but black.
    PartCanvas m_canvas{kCanvas.Width(), kCanvas.Height(), RGB(40, 80, 120)};
    Advert m_advert{m_canvas};
};

TEST_F(AdvertTest, StartsCentredOnABlackScreenAndDriftsOnePixelDiagonallyEachStep) {
    const CRect start = Bounds();
    EXPECT_LE(std::abs(start.CenterPoint().x - kCanvas.CenterPoint().x), 1);
    EXPECT_LE(std::abs(start.CenterPoint().y - kCanvas.CenterPoint().y), 1);
    EXPECT_EQ(LitOutside(m_canvas.Screen(), CRect()), 0) << "the screen is cleared";

    const CPoint step = m_advert.Picture().GetStep();
    EXPECT_EQ(std::abs(step.x), 1);
    EXPECT_EQ(std::abs(step.y), 1);
    Pixels picture;
    for (int tick = 1; tick <= 3; ++tick) {
        m_advert.Move();
        EXPECT_TRUE(m_canvas.IsUpToDate()) << "the step is shown at once";
        CRect expected = start;
        expected.OffsetRect(step.x * tick, step.y * tick);
        ASSERT_EQ(Bounds(), expected) << "tick " << tick;
        if (tick == 1) picture = PixelsIn(m_canvas.Screen(), expected);
        EXPECT_NE(picture, Pixels(picture.size(), RGB(0, 0, 0))) << "the picture shows";
        EXPECT_EQ(PixelsIn(m_canvas.Screen(), expected), picture) << "tick " << tick;
        EXPECT_EQ(LitOutside(m_canvas.Screen(), expected), 0) << "a trail after tick " << tick;
    }
}

struct BounceCase {
    const char* name;
    // Where the picture starts, as its distance from the canvas's left and
    // top edges, or from its right and bottom edges where negative.
    int fromLeftOrRight, fromTopOrBottom;
    CPoint step;
    // The step after the turn.
    CPoint turned;
};

class AdvertBounceTest : public AdvertTest, public ::testing::WithParamInterface<BounceCase> {};

// Two pixels from the edge, the picture touches it on the second step,
// turns there and is one pixel away on the third.
TEST_P(AdvertBounceTest, TouchesTheEdgeAndTurns) {
    const BounceCase& c = GetParam();
    const CSize size = Bounds().Size();
    const int left = c.fromLeftOrRight >= 0 ? kCanvas.left + c.fromLeftOrRight : kCanvas.right + c.fromLeftOrRight - size.cx;
    const int top = c.fromTopOrBottom >= 0 ? kCanvas.top + c.fromTopOrBottom : kCanvas.bottom + c.fromTopOrBottom - size.cy;
    m_advert.Place(CPoint(left, top), c.step);

    std::vector<CRect> path;
    for (int tick = 0; tick < 3; ++tick) {
        m_advert.Move();
        path.push_back(Bounds());
        EXPECT_TRUE(kCanvas.PtInRect(path.back().TopLeft()) && path.back().right <= kCanvas.right &&
                    path.back().bottom <= kCanvas.bottom)
            << "outside the canvas after tick " << tick;
    }
    EXPECT_EQ(CPoint(m_advert.Picture().GetStep()), c.turned);
    CRect touching(CPoint(left + c.step.x * 2, top + c.step.y * 2), size);
    CRect away = touching;
    away.OffsetRect(c.turned);
    EXPECT_EQ(path[1], touching);
    EXPECT_EQ(path[2], away);
}

INSTANTIATE_TEST_SUITE_P(Edges, AdvertBounceTest,
                         ::testing::Values(BounceCase{"Left", 2, 200, {-1, 1}, {1, 1}},
                                           BounceCase{"Right", -2, 200, {1, -1}, {-1, -1}},
                                           BounceCase{"Top", 300, 2, {1, -1}, {1, 1}},
                                           BounceCase{"Bottom", 300, -2, {-1, 1}, {-1, -1}},
                                           BounceCase{"Corner", -2, -2, {1, 1}, {-1, -1}}),
                         testing_support::ByCaseName());

}  // namespace
