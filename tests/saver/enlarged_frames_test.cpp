// The turning globe on enlarged screens with its enlarged pictures kept,
// against the same saver enlarging each step: the same pixels at every
// step, at true colour and at 256 colours, one to one, by a whole factor
// and by fractions, from kept pictures that are what decoding each step
// gives; nothing kept beyond the memory the profile gives; and a
// saver on a screen of another size, or whose screen takes another size,
// keeps its own; what the pointer shows over a kept picture is what it shows
// over one enlarged that step, and a key still ends the saver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "image/dib.h"
#include "image/shared_palette.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/user/simulation.h"
#include "saver/full_screen_saver_window.h"
#include "saver/layout.h"
#include "elements/screen_fit.h"
#include "support/drawn_pixels.h"
#include "support/profile_app.h"
#include "support/test_support.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height, bits;
};

// Three rounds: the pictures are enlarged in the first two and kept from
// the second. The screen is compared from the end of the second on.
constexpr int kSteps = 3 * 32 + 4;
constexpr int kFirstCompared = 2 * 32 - 4;

class EnlargedFramesTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { testing_support::ClearConfigHome(); }
    void TearDown() override { platform::display::Configure(800, 600, 24); }

    // A saver on `screen` given `megabytes` for its enlarged pictures
    // (none: the profile does not say).
    FullScreenSaverWindow* StartSaver(const ScreenCase& screen, std::optional<int> megabytes) {
        if (megabytes) m_app.WriteProfileInt("Settings", "EnlargedFramesMB", *megabytes);
        else m_app.WriteProfileString("Settings", "EnlargedFramesMB", nullptr);
        platform::display::Configure(screen.width, screen.height, screen.bits);
        platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 30);
        auto* saver = new FullScreenSaverWindow;
        EXPECT_TRUE(saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE,
                                       CRect(0, 0, screen.width, screen.height), nullptr));
        platform::sim::DeliverPending();
        return saver;
    }

    // The globe's screen rectangle after each step of a saver given
    // `megabytes` for its enlarged pictures.
    // With `then`, the screen takes that size after three whole turns, and
    // the steps go on on it, from the picture the first step shows.
    std::vector<std::vector<uint32_t>> Steps(const ScreenCase& first, std::optional<int> megabytes,
                                             const std::optional<ScreenCase>& then = std::nullopt) {
        ScreenCase screen = first;
        FullScreenSaverWindow* saver = StartSaver(screen, megabytes);
        HWND window = saver->GetSafeHwnd();
        if (then) {
            for (int step = 0; step < 3 * 32; ++step) SendMessage(window, WM_TIMER, 1, 0);
            screen = *then;
            platform::display::Configure(screen.width, screen.height, screen.bits);
            SetWindowPos(window, nullptr, 0, 0, screen.width, screen.height, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessage(window, WM_DISPLAYCHANGE, WPARAM(screen.bits), MAKELPARAM(screen.width, screen.height));
            platform::sim::DeliverPending();
        }
        const int sizeClass = screen.width >= 1024 ? 2 : 1;
        const ScreenFit fit(layout::kCanvas.For(sizeClass).Size(), CSize(screen.width, screen.height), true);
        const CRect globe = fit.ToScreen(layout::kGlobe.For(sizeClass));
        m_globeBytes = size_t(globe.Width()) * size_t(globe.Height()) * sizeof(uint32_t);
        CPalette palette;
        EXPECT_TRUE(CreateSharedPalette(palette));
        std::vector<std::vector<uint32_t>> steps;
        for (int step = 0; step < kSteps; ++step) {
            SendMessage(window, WM_TIMER, 1, 0);
            if (step < kFirstCompared) continue;
            ExpectTheGlobeDecodedNow(saver->Globe(), static_cast<HPALETTE>(palette.GetSafeHandle()), step);
            const platform::gdi::Surface shown = platform::sim::CaptureScreen();
            std::vector<uint32_t>& pixels = steps.emplace_back();
            for (int y = globe.top; y < globe.bottom; ++y)
                pixels.insert(pixels.end(), shown.Row(y) + globe.left, shown.Row(y) + globe.right);
        }
        m_keptBytes = platform::drawing::StretchedAreaBytes();
        DestroyWindow(window);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
        return steps;
    }

    // The picture the globe shows is the one decoding its frame now gives
    // (picture p shows frame count - 1 - p): the same pixels drawn, and on a
    // palette display the same indices, byte for byte.
    static void ExpectTheGlobeDecodedNow(const GlobeElement& globe, HPALETTE palette, int step) {
        char name[32];
        std::snprintf(name, sizeof name, "globe%02d", globe.GetFrameCount() - 1 - globe.GetFrame());
        DibImage decoded;
        decoded.LoadJpeg(name, palette, PictureLayout::Canvas);
        const GlobePicture& shown = globe.Picture();
        ASSERT_FALSE(shown.IsEmpty());
        ASSERT_FALSE(decoded.IsEmpty());
        const auto drawn = DrawnPixels(shown.Width(), shown.Height(), [&](HDC dc) { shown.Draw(dc, 0, 0); });
        EXPECT_TRUE(drawn == DrawnPixels(shown.Width(), shown.Height(), [&](HDC dc) { decoded.Draw(dc, 0, 0); }))
            << name << ", step " << step;
        if (!IsPaletteDisplay()) return;
        const BITMAPINFOHEADER& header = *decoded.Header();
        ASSERT_EQ(std::memcmp(shown.Indices().Header(), &header, sizeof header), 0) << "step " << step;
        const size_t bytes = size_t(DibRowSize(header.biWidth, header.biBitCount)) * size_t(header.biHeight);
        EXPECT_EQ(std::memcmp(DibBits(shown.Indices().Header()), DibBits(&header), bytes), 0)
            << name << ", step " << step;
    }

    // The whole screen of a saver given `megabytes` for its enlarged
    // pictures, three turns in, once the pointer has moved onto a country of
    // the globe (which holds it and shows the country over it); a key then
    // ends the saver.
    std::vector<uint32_t> PointedAtACountry(const ScreenCase& screen, int megabytes) {
        FullScreenSaverWindow* saver = StartSaver(screen, megabytes);
        HWND window = saver->GetSafeHwnd();
        for (int step = 0; step < 3 * 32; ++step) SendMessage(window, WM_TIMER, 1, 0);
        const int sizeClass = screen.width >= 1024 ? 2 : 1;
        const ScreenFit fit(layout::kCanvas.For(sizeClass).Size(), CSize(screen.width, screen.height), true);
        const CRect globe = layout::kGlobe.For(sizeClass);
        CPoint country(-1, -1);
        for (int i = 0; i < 63 && country.x == -1; ++i) {
            const CPoint marker = saver->Globe().CountryPosition(i);
            const CPoint at(globe.left + marker.x, globe.top + marker.y);
            if (marker.x != -1 && marker.y != -1 && saver->Globe().HitZone(at) == HitGlobe) country = at;
        }
        EXPECT_NE(country.x, -1) << "no country shows on the globe";
        const POINT onScreen = fit.ToScreen(POINT{country.x, country.y});
        // The first move only tells the saver where the pointer is.
        for (int offset : {8, 0}) {
            platform::sim::MovePointer(onScreen.x + offset, onScreen.y + offset);
            platform::sim::DeliverPending();
        }
        EXPECT_EQ(saver->State(), DisplayState::Held);
        const platform::gdi::Surface shown = platform::sim::CaptureScreen();
        platform::sim::PressKey('A');
        platform::sim::DeliverPending();
        EXPECT_FALSE(IsWindow(window)) << "a key does not end the saver";
        EXPECT_TRUE(platform::sim::QuitPosted());
        platform::sim::ClearQuit();
        return std::vector<uint32_t>(shown.Pixels().begin(), shown.Pixels().end());
    }

    void ExpectSameSteps(const std::vector<std::vector<uint32_t>>& kept,
                         const std::vector<std::vector<uint32_t>>& enlarged) {
        ASSERT_EQ(kept.size(), enlarged.size());
        for (size_t step = 0; step < kept.size(); ++step)
            EXPECT_TRUE(kept[step] == enlarged[step]) << "step " << kFirstCompared + int(step);
    }

    testing_support::ProfileApp m_app;
    size_t m_keptBytes = 0;
    // What one picture enlarged onto the screen takes.
    size_t m_globeBytes = 0;
};

TEST_P(EnlargedFramesTest, KeptPicturesShowWhatEnlargingEachStepShows) {
    const ScreenCase screen = GetParam();
    const auto enlarged = Steps(screen, 0);
    EXPECT_EQ(m_keptBytes, 0u);
    const auto kept = Steps(screen, 64);
    // One to one too: the copies onto the window it is shown from.
    EXPECT_GT(m_keptBytes, 0u);
    EXPECT_LE(m_keptBytes, size_t(64) << 20);
    ExpectSameSteps(kept, enlarged);
}

INSTANTIATE_TEST_SUITE_P(Screens, EnlargedFramesTest,
                         ::testing::Values(ScreenCase{"OneToOne", 1024, 768, 24},
                                           ScreenCase{"TwiceOver", 2048, 1536, 24},
                                           ScreenCase{"FullHd", 1920, 1080, 24},
                                           ScreenCase{"Uhd", 3840, 2160, 24},
                                           ScreenCase{"OneToOne256Colours", 1024, 768, 8},
                                           ScreenCase{"TwiceOver256Colours", 2048, 1536, 8},
                                           ScreenCase{"FullHd256Colours", 1920, 1080, 8},
                                           ScreenCase{"Uhd256Colours", 3840, 2160, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

using EnlargedFramesMemoryTest = EnlargedFramesTest;

// A globe picture enlarged to 1920x1080 takes over 700 KB: a sixteenth of
// 8 MB holds none, so every step enlarges again, to the same pixels.
TEST_F(EnlargedFramesMemoryTest, BeyondTheMemoryGivenEveryStepEnlargesAgain) {
    const ScreenCase screen{"FullHd", 1920, 1080, 24};
    const auto enlarged = Steps(screen, 0);
    const auto small = Steps(screen, 8);
    EXPECT_EQ(m_keptBytes, 0u);
    ExpectSameSteps(small, enlarged);
}

// Left to its default, the saver keeps as many pictures as fit in 64 MB: at
// 3840x2160 that is not all of them, and the rest are enlarged each step,
// to the same pixels.
TEST_F(EnlargedFramesMemoryTest, ByDefaultAsManyAsFitIn64MBAreKept) {
    const ScreenCase screen{"Uhd", 3840, 2160, 24};
    const auto enlarged = Steps(screen, 0);
    const auto byDefault = Steps(screen, std::nullopt);
    EXPECT_LE(m_keptBytes, size_t(64) << 20);
    EXPECT_GT(m_keptBytes + m_globeBytes, size_t(64) << 20);
    ExpectSameSteps(byDefault, enlarged);
}

// The screen takes another size under a running saver: the pictures of the
// old size make way for those of the new, which show what enlarging each
// step shows; as many are kept as a saver started at that size keeps.
TEST_F(EnlargedFramesMemoryTest, AScreenSizeChangeRebuildsTheEnlargedPictures) {
    const ScreenCase fullHd{"FullHd", 1920, 1080, 24}, twiceOver{"TwiceOver", 2048, 1536, 24};
    const auto enlarged = Steps(twiceOver, 0);
    Steps(twiceOver, 64);
    const size_t keptFromTheStart = m_keptBytes;
    const auto changed = Steps(fullHd, 64, twiceOver);
    EXPECT_EQ(m_keptBytes, keptFromTheStart);
    ExpectSameSteps(changed, enlarged);
}

// What the pointer then shows over the globe is drawn over its kept
// picture as over one enlarged that step, and a key still ends the saver.
TEST_F(EnlargedFramesMemoryTest, PointingAtACountryDrawsOverTheKeptPicture) {
    for (const ScreenCase& screen : {ScreenCase{"OneToOne", 1024, 768, 24}, ScreenCase{"FullHd", 1920, 1080, 24},
                                     ScreenCase{"Uhd256Colours", 3840, 2160, 8}})
        EXPECT_TRUE(PointedAtACountry(screen, 128) == PointedAtACountry(screen, 0)) << screen.name;
}

// A saver on another screen starts afresh and keeps pictures of its own size.
TEST_F(EnlargedFramesMemoryTest, ASaverOnAScreenOfAnotherSizeKeepsItsOwnPictures) {
    const ScreenCase fullHd{"FullHd", 1920, 1080, 24}, twiceOver{"TwiceOver", 2048, 1536, 24};
    Steps(fullHd, 64);
    const size_t fullHdBytes = m_keptBytes;
    const auto kept = Steps(twiceOver, 64);
    EXPECT_GT(m_keptBytes, fullHdBytes);
    ExpectSameSteps(kept, Steps(twiceOver, 0));
}

}  // namespace
