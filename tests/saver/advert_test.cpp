// The end of the advertisement on the running saver: the display comes back
// as it was, and a key still ends the saver.
#include <gtest/gtest.h>

#include <vector>

#include "saver_fixture.h"

namespace {

// Makes StartAdvert and EndAdvert callable from the test, so the advertisement starts and ends at
// chosen moments.
class AdvertSaver : public FullScreenSaverWindow {
public:
    void Start() { StartAdvert(); }
    void End() { EndAdvert(); }
};

using Pixels = std::vector<uint32_t>;

// Rows are copied top to bottom into one list, right and bottom edges left out. The area must lie
// inside the screen, as nothing is clipped.
Pixels PixelsIn(const platform::gdi::Surface& screen, const CRect& area) {
    Pixels pixels;
    for (int y = area.top; y < area.bottom; ++y) pixels.insert(pixels.end(), screen.Row(y) + area.left, screen.Row(y) + area.right);
    return pixels;
}

using AdvertEndTest = RunningSaverTest<AdvertSaver>;

TEST_F(AdvertEndTest, EndingShowsTheDisplayAsItWasAndAKeyStillEndsTheSaver) {
    // Taken before the advertisement starts, as the picture to come back to.
    const platform::gdi::Surface before = platform::sim::CaptureScreen();
    m_saver->Start();
    platform::sim::DeliverPending();
    ASSERT_TRUE(m_saver->Advertisement().IsVisible()) << "no advertisement picture";
    EXPECT_EQ(m_saver->State(), DisplayState::Advertisement);
    // Half a second of simulated time passes so that the advertisement has run before it is ended.
    platform::sim::RunFor(500);
    m_saver->End();
    platform::sim::DeliverPending();
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    EXPECT_EQ(PixelsIn(platform::sim::CaptureScreen(), CRect(0, 0, 800, 600)), PixelsIn(before, CRect(0, 0, 800, 600)));

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

}  // namespace
