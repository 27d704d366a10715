// How the canvas reaches screens of every size: where it lies and how large,
// and that screen and design points map onto each other.
#include <gtest/gtest.h>

#include <string>

#include "elements/screen_fit.h"
#include "support/case_names.h"

namespace {

struct FitCase {
    const char* name;
    CSize canvas, screen;
    bool fill;
    CSize size;
    CPoint origin;
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, PlacesTheCanvas) {
    const FitCase& c = GetParam();
    ScreenFit fit(c.canvas, c.screen, c.fill);
    EXPECT_EQ(fit.Size(), c.size);
    EXPECT_EQ(fit.Origin(), c.origin);
    EXPECT_EQ(fit.ToScreen(CRect(CPoint(0, 0), c.canvas)), CRect(c.origin, c.size));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(
        FitCase{"FullHd", {1024, 768}, {1920, 1080}, true, {1440, 1080}, {240, 0}},
        FitCase{"Uhd", {1024, 768}, {3840, 2160}, true, {2880, 2160}, {480, 0}},
        FitCase{"Qhd", {1024, 768}, {2560, 1440}, true, {1920, 1440}, {320, 0}},
        FitCase{"WidthLimits", {1024, 768}, {1280, 1024}, true, {1280, 960}, {0, 32}},
        FitCase{"ExactDouble", {1024, 768}, {2048, 1536}, true, {2048, 1536}, {0, 0}},
        // A whole factor that fills the screen within a few percent stays whole.
        FitCase{"NearlyDouble", {1024, 768}, {2100, 1560}, true, {2048, 1536}, {26, 12}},
        FitCase{"NearlyOne", {1024, 768}, {1280, 800}, true, {1024, 768}, {128, 16}},
        FitCase{"NoRoomToGrow", {1024, 768}, {1366, 768}, true, {1024, 768}, {171, 0}},
        FitCase{"SmallClassGrows", {800, 600}, {1280, 720}, true, {960, 720}, {160, 0}},
        FitCase{"FillingOff", {1024, 768}, {1920, 1080}, false, {1024, 768}, {448, 156}},
        // A screen smaller than the smallest layout shows all of it, scaled down.
        FitCase{"SmallerThanTheCanvas", {640, 480}, {600, 400}, true, {533, 400}, {33, 0}},
        FitCase{"QuarterVga", {640, 480}, {320, 240}, true, {320, 240}, {0, 0}},
        FitCase{"SmallerWithFillingOff", {640, 480}, {320, 240}, false, {320, 240}, {0, 0}}),
    testing_support::ByCaseName());

struct ScreenSize {
    const char* name;
    CSize size;
};

class ScreenFitMappingTest : public ::testing::TestWithParam<ScreenSize> {};

// Every design pixel comes back from the screen pixel under its centre, and
// that pixel lies in the screen rectangle the design pixel reaches.
TEST_P(ScreenFitMappingTest, DesignPixelsSurviveTheRoundTrip) {
    ScreenFit fit(CSize(1024, 768), GetParam().size, true);
    for (int d = 0; d < 1024; ++d) {
        CPoint design(d, d * 3 / 4);
        CPoint screen = fit.ToScreen(design);
        ASSERT_EQ(fit.ToDesign(screen), design) << "design pixel " << d;
        ASSERT_TRUE(fit.ToScreen(CRect(design, CSize(1, 1))).PtInRect(screen)) << "design pixel " << d;
    }
}

// Points left of and above the canvas map to negative design points, not to
// its first row or column.
TEST_P(ScreenFitMappingTest, OutsideTheCanvasStaysOutside) {
    ScreenFit fit(CSize(1024, 768), GetParam().size, true);
    CPoint before = fit.ToDesign(CPoint(fit.Origin().x - 1, fit.Origin().y - 1));
    EXPECT_LT(before.x, 0);
    CPoint after = fit.ToDesign(fit.Origin() + fit.Size());
    EXPECT_EQ(after, CPoint(1024, 768));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitMappingTest,
                         ::testing::Values(ScreenSize{"1920x1080", {1920, 1080}}, ScreenSize{"3840x2160", {3840, 2160}},
                                           ScreenSize{"2048x1536", {2048, 1536}}, ScreenSize{"1024x768", {1024, 768}}),
                         testing_support::ByCaseName());

TEST(ScreenFitLengthTest, LengthsScaleWithTheCanvas) {
    ScreenFit fit(CSize(1024, 768), CSize(3840, 2160), true);
    EXPECT_EQ(fit.ToScreenLength(120), 338);  // 120 × 2.8125 = 337.5
    EXPECT_EQ(fit.ToDesignLength(338), 120);
    ScreenFit unscaled(CSize(1024, 768), CSize(1024, 768), true);
    EXPECT_EQ(unscaled.ToScreenLength(120), 120);
}

}  // namespace
