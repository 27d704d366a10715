// The globe's hit zones, frame stepping and country look-ups, over the small
// tables of this folder (see CMakeLists.txt).
#include <gtest/gtest.h>

#include "globe/globe_element.h"
#include "support/test_support.h"
#include "support/case_names.h"

namespace {

// Puts the globe in a 312-pixel square whose corner is at (160, 125), so hit tests take window
// points while country positions count from that corner; InPicture converts. Of the 32 frames,
// frame 0 shows picture 31 and frame 31 picture 0.
class GlobeElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_globe.SetRect(CRect(160, 125, 472, 437));
        m_globe.SetFrameCount(32);
        m_globe.SetFrame(0);  // picture 31
    }
    CPoint InPicture(int x, int y) const { return CPoint(160 + x, 125 + y); }
    GlobeElement m_globe;
};

struct ZoneCase {
    int x, y;
    int zone;
};

std::string NameOfCase(const ZoneCase& c) { return "at " + std::to_string(c.x) + "," + std::to_string(c.y); }

class HitZoneTest : public GlobeElementTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(HitZoneTest, StripsSpanTheFullHeightAndRightAndBottomEdgesAreOutside) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(m_globe.HitZone(CPoint(c.x, c.y)), c.zone) << c.x << "," << c.y;
}

// The points sit on both sides of each border: 48 columns of left strip from 160, 216 of globe
// from 208 and 48 of right strip from 424. Column 472 and row 437 are already outside.
INSTANTIATE_TEST_SUITE_P(Points, HitZoneTest,
                         ::testing::Values(ZoneCase{160, 125, HitLeftStrip}, ZoneCase{207, 436, HitLeftStrip},
                                           ZoneCase{208, 300, HitGlobe}, ZoneCase{423, 300, HitGlobe},
                                           ZoneCase{424, 300, HitRightStrip}, ZoneCase{471, 125, HitRightStrip},
                                           ZoneCase{472, 300, HitNone}, ZoneCase{300, 437, HitNone},
                                           ZoneCase{159, 300, HitNone}, ZoneCase{300, 124, HitNone}),
                         testing_support::ByCaseName());

TEST_F(GlobeElementTest, FramesWrapAroundInBothDirections) {
    m_globe.SetFrame(31);
    m_globe.NextFrame();
    EXPECT_EQ(m_globe.GetFrame(), 0);
    m_globe.PreviousFrame();
    EXPECT_EQ(m_globe.GetFrame(), 31);
    // Frame 31 shows picture 0, where only country 60 is visible.
    EXPECT_EQ(m_globe.CountryPosition(60), CPoint(150, 150));
    EXPECT_EQ(m_globe.CountryPosition(0), CPoint(-1, -1));
}

TEST_F(GlobeElementTest, OnlyCountriesStrictlyCloserThanTheLimitAreFound) {
    EXPECT_EQ(m_globe.NearestCountry(InPicture(100, 100), 16), 0);
    EXPECT_EQ(m_globe.NearestCountry(InPicture(132, 100), 16), -1) << "country 1 at dx 16";
    // Country 1 is 15 away here and 16 in the line above, where the strict comparison refuses it.
    EXPECT_EQ(m_globe.NearestCountry(InPicture(131, 100), 16), 1);
    // The distance is Euclidean: 11 * 11 + 11 * 11 = 242 is below 16 * 16 = 256, while the plain
    // sum of 22 would be too far.
    EXPECT_EQ(m_globe.NearestCountry(InPicture(122, 122), 16), 2) << "country 2 at dx 11, dy 11";
    EXPECT_EQ(m_globe.NearestCountry(InPicture(300, 20), 16), -1);
}

// A limit of 0 means no limit, so a far point still finds a country.
TEST_F(GlobeElementTest, TiesGoToTheLowerIndexAndNoLimitFindsTheNearest) {
    EXPECT_EQ(m_globe.NearestCountry(InPicture(210, 200), 0), 4);
    EXPECT_EQ(m_globe.NearestCountry(InPicture(300, 20), 0), 5);
    EXPECT_EQ(m_globe.NearestCountry(InPicture(0, 0), 0), 0);
}

TEST_F(GlobeElementTest, EntriesWithOneCoordinateMinusOneAreHidden) {
    EXPECT_EQ(m_globe.CountryPosition(3), CPoint(-1, 50));
    // The point is one pixel from (-1, 50), so country 3 would win if one valid coordinate were
    // enough.
    EXPECT_NE(m_globe.NearestCountry(InPicture(0, 50), 0), 3);
}

TEST_F(GlobeElementTest, PointsOutsideTheRectangleFindNothing) {
    EXPECT_EQ(m_globe.NearestCountry(CPoint(472, 225), 0), -1);
}

TEST_F(GlobeElementTest, NamesAndIdsComeFromTheTableAndOutOfRangeGivesNone) {
    EXPECT_EQ(m_globe.CountryName(0), CString("Country 0"));
    EXPECT_EQ(m_globe.CountryName(62), CString("Country 62"));
    EXPECT_EQ(m_globe.CountryId(62), 162);
    // The table holds 63 entries, 0 to 62, so 63 and -1 test both ends.
    EXPECT_TRUE(m_globe.CountryName(63).IsEmpty());
    EXPECT_TRUE(m_globe.CountryName(-1).IsEmpty());
    EXPECT_EQ(m_globe.CountryId(63), -1);
    EXPECT_EQ(m_globe.CountryId(-1), -1);
    EXPECT_EQ(m_globe.CountryPosition(63), CPoint(-1, -1));
}

TEST_F(GlobeElementTest, MissingFramePictureLeavesAnEmptyPictureAndTheFrameMoves) {
    m_globe.NextFrame();
    EXPECT_EQ(m_globe.GetFrame(), 1);
    EXPECT_TRUE(m_globe.Picture().IsEmpty());
    // Positions don't depend on the picture having loaded, so country 7 is still placed in this
    // frame.
    EXPECT_EQ(m_globe.CountryPosition(7), CPoint(30, 30));
}

}  // namespace
