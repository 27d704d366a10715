// The saver on 1920×1080 and 3840×2160 screens, played through the shot
// tool's script: the canvas fills the height, and a click or a hover lands
// on what is drawn there. Where things are drawn is worked out here from the
// expected placement of the canvas, or found in the captured pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/user/simulation.h"
#include "resources/resource_ids.h"
#include "saver/full_screen_saver_window.h"
#include "shot/shot_script.h"
#include "support/case_names.h"
#include "support/profile_app.h"
#include "support/test_support.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    CRect canvas;  // where the 1024×768 canvas must land
};

constexpr uint32_t kRed = 0xD00020;  // the bottom line and the connector

class ScaledSaverTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        m_app.WriteProfileInt("Settings", "Blobs", 1);
    }
    void TearDown() override { Close(); }
    int m_bits = 24;

    void Open() {
        platform::display::Configure(GetParam().width, GetParam().height, m_bits);
        platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 30);
        m_saver = new FullScreenSaverWindow;
        ASSERT_TRUE(m_saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE,
                                         CRect(0, 0, GetParam().width, GetParam().height), nullptr));
        m_handle = m_saver->GetSafeHwnd();
        platform::sim::DeliverPending();
    }
    void Close() {
        if (IsWindow(m_handle)) DestroyWindow(m_handle);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
        platform::display::Configure(800, 600, 24);
    }
    void Play(const std::string& script) {
        std::vector<ShotStep> steps;
        std::string error;
        ASSERT_TRUE(ParseShotScript(script, steps, error)) << error;
        ASSERT_TRUE(RunShotScript(steps, error)) << error;
    }
    // The screen point at the middle of a design pixel.
    CPoint OnScreen(double x, double y) const {
        const CRect& c = GetParam().canvas;
        return CPoint(int(c.left + (x + 0.5) * c.Width() / 1024), int(c.top + (y + 0.5) * c.Height() / 768));
    }
    static std::string At(const char* verb, CPoint p) {
        return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // Stops the globe with a move over empty space, below the clocks.
    void Hold() { Play("wait 1000\n" + At("move", OnScreen(60, 700)) + At("move", OnScreen(70, 710))); }

    testing_support::ProfileApp m_app;
    FullScreenSaverWindow* m_saver = nullptr;
    HWND m_handle = nullptr;
};

TEST_P(ScaledSaverTest, TheCanvasFillsTheHeight) {
    Open();
    platform::gdi::Surface screen = platform::sim::CaptureScreen();
    const CRect& canvas = GetParam().canvas;
    // The red line along the canvas's bottom edge lies on the screen's last row.
    EXPECT_EQ(screen.Row(screen.height - 1)[canvas.CenterPoint().x], kRed);
    // Nothing beside the canvas.
    for (int y = 0; y < screen.height; y += 7) {
        ASSERT_EQ(screen.Row(y)[canvas.left - 1], 0u) << "row " << y;
        ASSERT_EQ(screen.Row(y)[canvas.right], 0u) << "row " << y;
    }
    // The logo's globe, 20 design rows from the top, lies near the top of the screen.
    int firstInk = 0;
    while (firstInk < screen.height &&
           std::all_of(screen.Row(firstInk) + canvas.left, screen.Row(firstInk) + canvas.right,
                       [](uint32_t p) { return p == 0; }))
        ++firstInk;
    EXPECT_LT(firstInk, screen.height * 30 / 768);
}

// A palette display enlarges the canvas with the palette's own colours: it
// repeats or picks pixels, never blends them into colours it lacks.
TEST_P(ScaledSaverTest, APaletteDisplayEnlargesWithThePalettesColoursOnly) {
    m_bits = 8;
    Open();
    platform::gdi::Surface screen = platform::sim::CaptureScreen();
    std::set<uint32_t> colours;
    for (int y = 0; y < screen.height; ++y) colours.insert(screen.Row(y), screen.Row(y) + screen.width);
    EXPECT_LE(colours.size(), 256u);
}

// The markers are what a run with them drawn shows over one without; the
// most isolated one is clicked, and the connector of the country shown
// must start at it.
TEST_P(ScaledSaverTest, AClickOnADrawnMarkerShowsThatCountry) {
    m_app.WriteProfileInt("Settings", "Blobs", 0);
    Open();
    Hold();
    platform::gdi::Surface plain = platform::sim::CaptureScreen();
    Close();
    m_app.WriteProfileInt("Settings", "Blobs", 1);
    Open();
    Hold();
    platform::gdi::Surface marked = platform::sim::CaptureScreen();

    CRect globe(OnScreen(286, 238), OnScreen(598, 550));
    std::vector<CPoint> ink;
    for (int y = globe.top; y < globe.bottom; ++y)
        for (int x = globe.left; x < globe.right; ++x)
            if (plain.Row(y)[x] != marked.Row(y)[x]) ink.emplace_back(x, y);
    ASSERT_FALSE(ink.empty()) << "no markers drawn";
    // The ink pixel farthest from ink more than a marker away: a lone marker.
    const int markerSpan = GetParam().canvas.Height() * 6 / 768;
    auto loneness = [&](CPoint p) {
        long nearest = 1L << 30;
        for (CPoint q : ink) {
            long dx = q.x - p.x, dy = q.y - p.y;
            if (std::abs(dx) > markerSpan || std::abs(dy) > markerSpan) nearest = std::min(nearest, dx * dx + dy * dy);
        }
        return nearest;
    };
    CPoint marker = *std::max_element(ink.begin(), ink.end(), [&](CPoint a, CPoint b) { return loneness(a) < loneness(b); });

    Play(At("click left", marker));
    EXPECT_FALSE(m_saver->Country().Name().IsEmpty());
    platform::gdi::Surface shown = platform::sim::CaptureScreen();
    bool connectorAtMarker = false;
    for (int y = marker.y - markerSpan; y <= marker.y + markerSpan; ++y)
        for (int x = marker.x - markerSpan; x <= marker.x + markerSpan; ++x)
            connectorAtMarker = connectorAtMarker || shown.Row(y)[x] == kRed;
    EXPECT_TRUE(connectorAtMarker) << "the connector does not start at the marker clicked at " << marker.x << ", "
                                   << marker.y;
}

TEST_P(ScaledSaverTest, HoveringOverTheDrawnSpinStripsShowsTheSpinCursor) {
    Open();
    Hold();
    HCURSOR forward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_FORWARD));
    HCURSOR backward = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_BACKWARD));
    // The strips are the globe's outer 48 pixels on either side.
    Play(At("move", OnScreen(286 + 40, 394)));
    EXPECT_EQ(platform::sim::CurrentCursor(), forward);
    Play(At("move", OnScreen(598 - 40, 394)));
    EXPECT_EQ(platform::sim::CurrentCursor(), backward);
    Play(At("move", OnScreen(286 + 56, 394)));
    EXPECT_EQ(platform::sim::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
}

// The list covers the clock it edits, at the canvas's scale; after a city is
// chosen, a key still ends the saver.
TEST_P(ScaledSaverTest, TheCityPickerOpensOverTheDrawnClockBand) {
    Open();
    CRect clock(OnScreen(9, 201), OnScreen(169, 261));
    Play(At("click left", clock.CenterPoint()));
    ASSERT_TRUE(IsWindowVisible(m_saver->Clocks().Picker().GetSafeHwnd()));
    CRect list;
    GetWindowRect(m_saver->Clocks().Picker().GetSafeHwnd(), &list);
    EXPECT_NEAR(list.left, clock.left, 2);
    EXPECT_NEAR(list.right, clock.right, 2);
    EXPECT_NEAR(list.CenterPoint().y, clock.CenterPoint().y, 2);
    // As high, in design pixels, as the 8-point text of the list needs.
    EXPECT_GE(list.Height() * 768 / GetParam().canvas.Height(), 13);

    CString before = m_saver->Clocks().Clock(0).GetText();
    ASSERT_TRUE(platform::sim::ChooseFromList(m_saver->Clocks().Picker().GetSafeHwnd(), 0));
    platform::sim::DeliverPending();
    EXPECT_NE(m_saver->Clocks().Clock(0).GetText(), before);
    EXPECT_FALSE(IsWindowVisible(m_saver->Clocks().Picker().GetSafeHwnd()));
    Play("key a");
    EXPECT_FALSE(IsWindow(m_handle));
    EXPECT_TRUE(platform::sim::QuitPosted());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledSaverTest,
                         ::testing::Values(ScreenCase{"FullHd", 1920, 1080, CRect(240, 0, 1680, 1080)},
                                           ScreenCase{"Uhd", 3840, 2160, CRect(480, 0, 3360, 2160)}),
                         testing_support::ByCaseName());

}  // namespace
