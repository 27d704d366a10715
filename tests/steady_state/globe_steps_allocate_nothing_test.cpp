// Once the globe's pictures are decoded and their enlargements kept, a step
// of the turning globe (the tick, the frame drawn into the canvas, the paint
// onto the window) allocates no memory: the saver runs for hours, ten steps
// a second. This executable counts every allocation of the process.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/user/simulation.h"
#include "saver/full_screen_saver_window.h"
#include "support/profile_app.h"
#include "support/test_support.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every form that the deletes below may be handed memory from is replaced,
// the non-throwing ones too (the standard library's temporary buffers come
// from them): memory from the runtime's own new freed here is a mismatch the
// address sanitizer reports.
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(bytes ? bytes : 1);
}
void* operator new(size_t bytes) {
    if (void* memory = operator new(bytes, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](size_t bytes) { return operator new(bytes); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return operator new(bytes, std::nothrow); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

struct ScreenCase {
    const char* name;
    int width, height, bits;
};

class GlobeStepsTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { testing_support::ClearConfigHome(); }
    void TearDown() override { platform::display::Configure(800, 600, 24); }
    testing_support::ProfileApp m_app;
};

TEST_P(GlobeStepsTest, AllocateNothingOnceThePicturesAreKept) {
    const ScreenCase screen = GetParam();
    platform::display::Configure(screen.width, screen.height, screen.bits);
    platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 30);
    auto* saver = new FullScreenSaverWindow;
    ASSERT_TRUE(saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, CRect(0, 0, screen.width, screen.height),
                                   nullptr));
    HWND window = saver->GetSafeHwnd();
    platform::sim::DeliverPending();
    // Decoded in the first round, enlarged again and kept in the second.
    for (int step = 0; step < 3 * 32; ++step) SendMessage(window, WM_TIMER, 1, 0);
    const long before = g_allocations;
    for (int step = 0; step < 2 * 32; ++step) SendMessage(window, WM_TIMER, 1, 0);
    EXPECT_EQ(g_allocations - before, 0);
    DestroyWindow(window);
    platform::sim::DeliverPending();
    platform::sim::ClearQuit();
    platform::drawing::KeepStretchedAreas(0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GlobeStepsTest,
                         ::testing::Values(ScreenCase{"OneToOne", 1024, 768, 24},
                                           ScreenCase{"FullHd", 1920, 1080, 24},
                                           ScreenCase{"Uhd", 3840, 2160, 24},
                                           ScreenCase{"FullHd256Colours", 1920, 1080, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
