// The advertisement on the 800×600 screen, where design and screen pixels
// are the same: it starts on a black screen, centred, shows from its first
// tick on, drifts one pixel diagonally a tick without a trail, turns at each edge of the canvas once
// it touches it, and when it ends the display is back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "saver/layout.h"
#include "saver_fixture.h"
#include "support/case_names.h"

namespace {

class AdvertSaver : public FullScreenSaverWindow {
public:
    void Start() { StartAdvert(); }
    void Move() { m_advert.Move(); }
    void End() { EndAdvert(); }
    CRect Bounds() const { return m_advert.Picture().GetBounds(); }
    CPoint Step() const { return m_advert.Picture().GetStep(); }
    CRect CanvasRect() const { return layout::kCanvas.For(m_sizeClass); }
    // Moves the picture, keeping its size, and sets its direction.
    void Place(CPoint topLeft, CPoint step) { m_advert.Place(topLeft, step); }
};

using Pixels = std::vector<uint32_t>;

Pixels PixelsIn(const platform::gdi::Surface& screen, const CRect& area) {
    Pixels pixels;
    for (int y = area.top; y < area.bottom; ++y) pixels.insert(pixels.end(), screen.Row(y) + area.left, screen.Row(y) + area.right);
    return pixels;
}

// How many pixels outside the area are not black.
int LitOutside(const platform::gdi::Surface& screen, const CRect& area) {
    int lit = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            lit += !area.PtInRect(CPoint(x, y)) && screen.Row(y)[x] != 0;
    return lit;
}

class AdvertTest : public RunningSaverTest<AdvertSaver> {
protected:
    void Start() {
        m_saver->Start();
        platform::sim::DeliverPending();
        ASSERT_FALSE(m_saver->Bounds().IsRectEmpty()) << "no advertisement picture";
    }
};

TEST_F(AdvertTest, StartsCentredOnABlackScreenAndDriftsOnePixelDiagonallyEachTick) {
    Start();
    const CRect canvas = m_saver->CanvasRect();
    const CRect start = m_saver->Bounds();
    EXPECT_LE(std::abs(start.CenterPoint().x - canvas.CenterPoint().x), 1);
    EXPECT_LE(std::abs(start.CenterPoint().y - canvas.CenterPoint().y), 1);
    EXPECT_EQ(LitOutside(platform::sim::CaptureScreen(), CRect()), 0) << "the screen is cleared";

    const CPoint step = m_saver->Step();
    EXPECT_EQ(std::abs(step.x), 1);
    EXPECT_EQ(std::abs(step.y), 1);
    Pixels picture;
    for (int tick = 1; tick <= 3; ++tick) {
        platform::sim::RunFor(100);
        CRect expected = start;
        expected.OffsetRect(step.x * tick, step.y * tick);
        ASSERT_EQ(m_saver->Bounds(), expected) << "tick " << tick;
        const platform::gdi::Surface now = platform::sim::CaptureScreen();
        if (tick == 1) picture = PixelsIn(now, expected);
        EXPECT_NE(picture, Pixels(picture.size(), 0)) << "the picture shows";
        EXPECT_EQ(PixelsIn(now, expected), picture) << "tick " << tick;
        EXPECT_EQ(LitOutside(now, expected), 0) << "a trail after tick " << tick;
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

// Two pixels from the edge, the picture touches it on the second tick, turns
// there and is one pixel away on the third.
TEST_P(AdvertBounceTest, TouchesTheEdgeAndTurns) {
    Start();
    const BounceCase& c = GetParam();
    const CRect canvas = m_saver->CanvasRect();
    const CSize size = m_saver->Bounds().Size();
    const int left = c.fromLeftOrRight >= 0 ? canvas.left + c.fromLeftOrRight : canvas.right + c.fromLeftOrRight - size.cx;
    const int top = c.fromTopOrBottom >= 0 ? canvas.top + c.fromTopOrBottom : canvas.bottom + c.fromTopOrBottom - size.cy;
    m_saver->Place(CPoint(left, top), c.step);

    std::vector<CRect> path;
    for (int tick = 0; tick < 3; ++tick) {
        m_saver->Move();
        path.push_back(m_saver->Bounds());
        EXPECT_TRUE(canvas.PtInRect(path.back().TopLeft()) && path.back().right <= canvas.right &&
                    path.back().bottom <= canvas.bottom)
            << "outside the canvas after tick " << tick;
    }
    EXPECT_EQ(m_saver->Step(), c.turned);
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

TEST_F(AdvertTest, EndingShowsTheDisplayAsItWasAndAKeyStillEndsTheSaver) {
    const platform::gdi::Surface before = platform::sim::CaptureScreen();
    Start();
    for (int tick = 0; tick < 5; ++tick) m_saver->Move();
    m_saver->End();
    platform::sim::DeliverPending();
    EXPECT_EQ(PixelsIn(platform::sim::CaptureScreen(), CRect(0, 0, 800, 600)), PixelsIn(before, CRect(0, 0, 800, 600)));

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

}  // namespace
