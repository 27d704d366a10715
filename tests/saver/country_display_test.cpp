// A country shown on the 800×600 screen, where design and screen pixels are
// the same: its flag framed beside the red underline of its name, its
// profile's head and body in their panels, the red connector from its marker
// to the underline, and the display as it was once the country is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "globe/country_profile.h"
#include "saver_fixture.h"
#include "support/element_canvas.h"

namespace {

constexpr uint32_t kConnectorRed = 0xD00020;
constexpr uint32_t kFrameGrey = 0x606060;

class CountrySaver : public FullScreenSaverWindow {
public:
    void Show(int index) { m_country.Show(index); }
    void Hide() { m_country.Hide(); }
    const GlobeElement& Globe() const { return m_globe.Globe(); }
    CString Title() const { return m_country.Name(); }
    // The start of the name's underline on the screen.
    CPoint UnderlineStart() const {
        const TextElement& title = m_country.Title();
        return title.GetUnderlineStart() + CSize(title.GetLeft(), title.GetTop());
    }
    CRect FlagPicture() const {
        const ImageElement& flag = m_country.Flag();
        return CRect(flag.GetLeft(), flag.GetTop(), flag.GetLeft() + flag.GetWidth(), flag.GetTop() + flag.GetHeight());
    }
    bool HasFlag() const { return !m_country.Flag().GetImage().IsEmpty(); }
    TableElement& ProfileTop() { return m_country.ProfileTop(); }
    TableElement& ProfileBody() { return m_country.ProfileBody(); }
};

using Surface = platform::gdi::Surface;

uint32_t At(const Surface& screen, CPoint point) { return screen.Row(point.y)[point.x]; }

// Where the screen and the canvas differ inside the area, "" when nowhere.
std::string FirstDifference(const Surface& screen, const ElementCanvas& canvas, const CRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF expected = canvas.Pixel(x - area.left, y - area.top);
            const uint32_t rgb = GetRValue(expected) << 16 | GetGValue(expected) << 8 | GetBValue(expected);
            if (screen.Row(y)[x] != rgb) {
                char text[64];
                std::snprintf(text, sizeof text, "(%d, %d): %06X, not %06X", x, y, screen.Row(y)[x], rgb);
                return text;
            }
        }
    return "";
}

class CountryDisplayTest : public RunningSaverTest<CountrySaver> {
protected:
    // A country with its marker in the frame shown, to the side of the head
    // panel or below it.
    std::optional<int> VisibleCountry(bool besideTheHead) {
        const CRect head = m_saver->ProfileTop().GetBounds();
        for (int i = 0; i < 63; ++i) {
            const CPoint marker = Marker(i);
            if (marker.x == -1 || m_saver->Globe().CountryId(i) == -1) continue;
            if ((marker.x < head.left || marker.x > head.right) == besideTheHead) return i;
        }
        return std::nullopt;
    }
    CPoint Marker(int index) const {
        const CPoint marker = m_saver->Globe().CountryPosition(index);
        if (marker.x == -1 || marker.y == -1) return CPoint(-1, -1);
        return marker + CSize(m_saver->Globe().GetLeft(), m_saver->Globe().GetTop());
    }
    // Every pixel of the line from `from` up to `to`, `to` itself left out.
    static std::vector<CPoint> Segment(CPoint from, CPoint to) {
        std::vector<CPoint> points;
        const CSize step(to.x > from.x ? 1 : to.x < from.x ? -1 : 0, to.y > from.y ? 1 : to.y < from.y ? -1 : 0);
        for (CPoint p = from; p != to; p += step) points.push_back(p);
        return points;
    }
    void ExpectConnector(const std::vector<CPoint>& corners) {
        const Surface screen = platform::sim::CaptureScreen();
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            for (CPoint p : Segment(corners[i], corners[i + 1]))
                ASSERT_EQ(At(screen, p), kConnectorRed) << "at (" << p.x << ", " << p.y << ") of leg " << i;
    }
};

TEST_F(CountryDisplayTest, FlagIsFramedEightPixelsLeftOfTheUnderlineAndFourAboveIt) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    m_saver->Show(*country);
    const CPoint underline = m_saver->UnderlineStart();
    const CRect picture = m_saver->FlagPicture();
    EXPECT_EQ(picture.right, underline.x - 8);
    EXPECT_EQ(picture.bottom, underline.y - 4);

    char name[8];
    std::snprintf(name, sizeof name, "F%03d", m_saver->Globe().CountryId(*country));
    DibImage flag;
    ASSERT_TRUE(flag.LoadDib(name));
    ASSERT_EQ(CSize(flag.GetWidth(), flag.GetHeight()), picture.Size());
    ElementCanvas expected(picture.Width(), picture.Height(), RGB(0, 0, 0));
    flag.Draw(expected.dc()->GetSafeHdc(), 0, 0);
    const Surface screen = platform::sim::CaptureScreen();
    EXPECT_EQ(FirstDifference(screen, expected, picture), "");
    CRect frame = picture;
    frame.InflateRect(1, 1);
    for (CPoint corner : {frame.TopLeft(), CPoint(frame.right - 1, frame.top), CPoint(frame.left, frame.bottom - 1),
                          CPoint(frame.right - 1, frame.bottom - 1)})
        EXPECT_EQ(At(screen, corner), kFrameGrey) << corner.x << ", " << corner.y;
}

TEST_F(CountryDisplayTest, ProfilePanelsShowTheHeadRowsAndTheRestOfTheCountrysText) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    m_saver->Show(*country);

    char name[8];
    std::snprintf(name, sizeof name, "C%03d", m_saver->Globe().CountryId(*country));
    CString text, head, body;
    ASSERT_TRUE(LoadTextResource(name, text));
    SplitProfile(text, 3, head, body);
    EXPECT_EQ(m_saver->ProfileTop().GetText(), head);
    EXPECT_EQ(m_saver->ProfileBody().GetText(), body);

    const Surface screen = platform::sim::CaptureScreen();
    for (TableElement* panel : {&m_saver->ProfileTop(), &m_saver->ProfileBody()}) {
        const CRect bounds = panel->GetBounds();
        ElementCanvas expected(800, 600, RGB(0, 0, 0));
        panel->Draw(expected.dc());
        ElementCanvas blank(800, 600, RGB(0, 0, 0));
        EXPECT_NE(expected.FirstDifference(blank), "") << "the panel draws its text";
        // The panels are drawn over black, so the element alone shows the same.
        ElementCanvas shown(bounds.Width(), bounds.Height(), RGB(0, 0, 0));
        shown.dc()->BitBlt(0, 0, bounds.Width(), bounds.Height(), expected.dc(), bounds.left, bounds.top, SRCCOPY);
        EXPECT_EQ(FirstDifference(screen, shown, bounds), "");
    }
}

TEST_F(CountryDisplayTest, ConnectorRisesStraightToTheUnderlineBesideTheHeadPanel) {
    const std::optional<int> country = VisibleCountry(true);
    ASSERT_TRUE(country) << "a marker beside the head panel";
    m_saver->Show(*country);
    const CPoint marker = Marker(*country);
    const CPoint underline = m_saver->UnderlineStart();
    ExpectConnector({marker, CPoint(marker.x, underline.y), underline});
}

TEST_F(CountryDisplayTest, ConnectorGoesRoundTheHeadPanelFromAMarkerBelowIt) {
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country) << "a marker below the head panel";
    m_saver->Show(*country);
    const CPoint marker = Marker(*country);
    const CPoint underline = m_saver->UnderlineStart();
    const CRect head = m_saver->ProfileTop().GetBounds();
    ExpectConnector({marker, CPoint(marker.x, head.bottom + 1), CPoint(head.left - 1, head.bottom + 1),
                     CPoint(head.left - 1, underline.y), underline});
}

// On every layout the flag stands inside the name's rectangle, so clearing
// the name blacks it out on the screen; the flag's picture goes too, so that
// nothing of the country is left to be drawn again.
TEST_F(CountryDisplayTest, HidingClearsNameFlagPanelsAndConnectorAndAKeyStillEndsTheSaver) {
    const Surface before = platform::sim::CaptureScreen();
    const std::optional<int> country = VisibleCountry(false);
    ASSERT_TRUE(country);
    m_saver->Show(*country);
    ASSERT_TRUE(m_saver->HasFlag());
    m_saver->Hide();
    platform::sim::DeliverPending();
    EXPECT_TRUE(m_saver->Title().IsEmpty());
    EXPECT_TRUE(m_saver->ProfileTop().GetText().IsEmpty());
    EXPECT_TRUE(m_saver->ProfileBody().GetText().IsEmpty());
    EXPECT_FALSE(m_saver->HasFlag());
    const Surface after = platform::sim::CaptureScreen();
    EXPECT_TRUE(std::equal(after.pixels.begin(), after.pixels.end(), before.pixels.begin(), before.pixels.end()))
        << "the screen is as it was before the country was shown";

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

}  // namespace
