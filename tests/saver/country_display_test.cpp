// A country shown by the country display on a canvas of its own laid out as
// the 800×600 screen, with the shipped globe, flags and profiles: its flag
// framed beside the red underline of its name, its profile's head and body
// in their panels, the red connector from its marker to the underline, and
// the display as it was once the country is hidden.
#include "globe/country_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "globe/country_profile.h"
#include "globe/globe_animation.h"
#include "saver/layout.h"
#include "support/element_canvas.h"
#include "support/part_canvas.h"

namespace {

constexpr int kSizeClass = 1;
const COLORREF kConnectorRed = RGB(208, 0, 32);
const COLORREF kFrameGrey = RGB(96, 96, 96);

// Where the screen and the expected picture differ inside the area, "" when nowhere.
std::string FirstDifference(const ElementCanvas& screen, const ElementCanvas& expected, const CRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF want = expected.Pixel(x - area.left, y - area.top);
            if (screen.Pixel(x, y) != want) {
                char text[64];
                std::snprintf(text, sizeof text, "(%d, %d): %06X, not %06X", x, y, unsigned(screen.Pixel(x, y)),
                              unsigned(want));
                return text;
            }
        }
    return "";
}

class CountryDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_globe.Compose(layout::kGlobe.For(kSizeClass), 0);
        m_country.Compose({layout::kTitle.For(kSizeClass), layout::kProfileTop.For(kSizeClass),
                           layout::kProfileBody.For(kSizeClass), layout::kProfileSectionLimit[kSizeClass]});
        // The globe and the empty texts, as the saver first shows them.
        m_globe.Draw(m_canvas.DC());
        m_country.Draw(m_canvas.DC());
        m_canvas.Invalidate(nullptr);
        m_canvas.Update();
    }
    const GlobeElement& Globe() const { return m_globe.Globe(); }
    // A country with its marker in the frame shown, to the side of the head
    // panel or below it.
    std::optional<int> VisibleCountry(bool besideTheHead) const {
        const CRect head = m_country.ProfileTop().GetBounds();
        for (int i = 0; i < 63; ++i) {
            const CPoint marker = Marker(i);
            if (marker.x == -1 || Globe().CountryId(i) == -1) continue;
            if ((marker.x < head.left || marker.x > head.right) == besideTheHead) return i;
        }
        return std::nullopt;
    }
    CPoint Marker(int index) const {
        const CPoint marker = Globe().CountryPosition(index);
        if (marker.x == -1 || marker.y == -1) return CPoint(-1, -1);
        return marker + CSize(Globe().GetLeft(), Globe().GetTop());
    }
    // The start of the name's underline.
    CPoint UnderlineStart() const {
        const TextElement& title = m_country.Title();
        return title.GetUnderlineStart() + CSize(title.GetLeft(), title.GetTop());
    }
    CRect FlagPicture() const {
        const ImageElement& flag = m_country.Flag();
        return CRect(flag.GetLeft(), flag.GetTop(), flag.GetLeft() + flag.GetWidth(), flag.GetTop() + flag.GetHeight());
    }
    // Every pixel of the line from `from` up to `to`, `to` itself left out.
    static std::vector<CPoint> Segment(CPoint from, CPoint to) {
        std::vector<CPoint> points;
        const CSize step(to.x > from.x ? 1 : to.x < from.x ? -1 : 0, to.y > from.y ? 1 : to.y < from.y ? -1 : 0);
        for (CPoint p = from; p != to; p += step) points.push_back(p);
        return points;
    }
    void ExpectConnector(const std::vector<CPoint>& corners) {
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            for (CPoint p : Segment(corners[i], corners[i + 1]))
                ASSERT_EQ(m_canvas.Screen().Pixel(p.x, p.y), kConnectorRed)
                    << "at (" << p.x << ", " << p.y << ") of leg " << i;
    }

    PartCanvas m_canvas{800, 600};
    GlobeAnimation m_globe{m_canvas};
    CountryDisplay m_country{m_canvas, m_globe.Globe()};
};

TEST_F(CountryDisplayTest, FlagIsFramedEightPixelsLeftOfTheUnderlineAndFourAboveIt) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    EXPECT_TRUE(m_country.Show(*country)) << "a country with a profile number";
    const CPoint underline = UnderlineStart();
    const CRect picture = FlagPicture();
    EXPECT_EQ(picture.right, underline.x - 8);
    EXPECT_EQ(picture.bottom, underline.y - 4);

    char name[8];
    std::snprintf(name, sizeof name, "F%03d", Globe().CountryId(*country));
    DibImage flag;
    ASSERT_TRUE(flag.LoadDib(name));
    ASSERT_EQ(CSize(flag.GetWidth(), flag.GetHeight()), picture.Size());
    ElementCanvas expected(picture.Width(), picture.Height(), RGB(0, 0, 0));
    flag.Draw(expected.dc()->GetSafeHdc(), 0, 0);
    EXPECT_EQ(FirstDifference(m_canvas.Screen(), expected, picture), "");
    CRect frame = picture;
    frame.InflateRect(1, 1);
    for (CPoint corner : {frame.TopLeft(), CPoint(frame.right - 1, frame.top), CPoint(frame.left, frame.bottom - 1),
                          CPoint(frame.right - 1, frame.bottom - 1)})
        EXPECT_EQ(m_canvas.Screen().Pixel(corner.x, corner.y), kFrameGrey) << corner.x << ", " << corner.y;
}

TEST_F(CountryDisplayTest, ProfilePanelsShowTheHeadRowsAndTheRestOfTheCountrysText) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    m_country.Show(*country);

    char name[8];
    std::snprintf(name, sizeof name, "C%03d", Globe().CountryId(*country));
    CString text, head, body;
    ASSERT_TRUE(LoadTextResource(name, text));
    SplitProfile(text, 3, head, body);
    EXPECT_EQ(m_country.ProfileTop().GetText(), head);
    EXPECT_EQ(m_country.ProfileBody().GetText(), body);

    for (TableElement* panel : {&m_country.ProfileTop(), &m_country.ProfileBody()}) {
        const CRect bounds = panel->GetBounds();
        ElementCanvas expected(800, 600, RGB(0, 0, 0));
        panel->Draw(expected.dc());
        ElementCanvas blank(800, 600, RGB(0, 0, 0));
        EXPECT_NE(expected.FirstDifference(blank), "") << "the panel draws its text";
        // The panels are drawn over black, so the element alone shows the same.
        ElementCanvas shown(bounds.Width(), bounds.Height(), RGB(0, 0, 0));
        shown.dc()->BitBlt(0, 0, bounds.Width(), bounds.Height(), expected.dc(), bounds.left, bounds.top, SRCCOPY);
        EXPECT_EQ(FirstDifference(m_canvas.Screen(), shown, bounds), "");
    }
}

TEST_F(CountryDisplayTest, ConnectorRisesStraightToTheUnderlineBesideTheHeadPanel) {
    const std::optional<int> country = VisibleCountry(true);
    ASSERT_TRUE(country) << "a marker beside the head panel";
    m_country.Show(*country);
    const CPoint marker = Marker(*country);
    const CPoint underline = UnderlineStart();
    ExpectConnector({marker, CPoint(marker.x, underline.y), underline});
}

TEST_F(CountryDisplayTest, ConnectorGoesRoundTheHeadPanelFromAMarkerBelowIt) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country) << "a marker below the head panel";
    m_country.Show(*country);
    const CPoint marker = Marker(*country);
    const CPoint underline = UnderlineStart();
    const CRect head = m_country.ProfileTop().GetBounds();
    ExpectConnector({marker, CPoint(marker.x, head.bottom + 1), CPoint(head.left - 1, head.bottom + 1),
                     CPoint(head.left - 1, underline.y), underline});
}

// On every layout the flag stands inside the name's rectangle, so clearing
// the name blacks it out on the screen; the flag's picture goes too, so that
// nothing of the country is left to be drawn again.
TEST_F(CountryDisplayTest, HidingClearsNameFlagPanelsAndConnector) {
    ElementCanvas before(800, 600, RGB(0, 0, 0));
    before.dc()->BitBlt(0, 0, 800, 600, m_canvas.Screen().dc(), 0, 0, SRCCOPY);
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    m_country.Show(*country);
    ASSERT_FALSE(m_country.Flag().GetImage().IsEmpty());
    m_country.Hide();
    m_canvas.Update();
    EXPECT_TRUE(m_country.Name().IsEmpty());
    EXPECT_TRUE(m_country.ProfileTop().GetText().IsEmpty());
    EXPECT_TRUE(m_country.ProfileBody().GetText().IsEmpty());
    EXPECT_TRUE(m_country.Flag().GetImage().IsEmpty());
    EXPECT_EQ(m_canvas.Screen().FirstDifference(before), "") << "the screen is as it was before the country was shown";
}

}  // namespace
