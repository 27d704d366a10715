// One step of the turning globe, end to end: the animation tick decodes the
// next frame, draws it into the canvas, invalidates its rectangle and paints
// that rectangle onto the window; timed beside the library's bare decode.
// On a large screen the canvas is enlarged to fill it, unless filling is off.
// Each step runs both in a hot loop and at the animation's 10 Hz, where the
// caches are cold as they are in the live saver.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "globe_frame.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/session/session.h"
#include "platform/user/simulation.h"
#include "saver/full_screen_saver_window.h"

namespace {

class BenchApp : public CWinApp {
public:
    BenchApp() { m_pszProfileName = "quor.ini"; }
};

struct Screen {
    int width, height;
    bool fill;
};

void GlobeStep(benchmark::State& state, int bits, Screen screen, Pace pace) {
    BenchApp app;
    std::string profile = (std::filesystem::temp_directory_path() / "quorvane-bench").string();
    setenv("XDG_CONFIG_HOME", profile.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Session session(platform::Session::Windows::Headless);
    platform::display::Configure(screen.width, screen.height, bits);
    platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 0);
    app.WriteProfileInt("Settings", "FillScreen", screen.fill);

    auto* saver = new FullScreenSaverWindow;
    if (!saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, CRect(0, 0, screen.width, screen.height), nullptr))
        return state.SkipWithError("the saver window could not be created");
    HWND window = saver->GetSafeHwnd();
    platform::sim::DeliverPending();
    // Twice round first: the live saver spends its life in the steady
    // state, its pictures decoded and enlarged ones kept.
    for (int step = 0; step < 64; ++step) SendMessage(window, WM_TIMER, 1, 0);
    RunBesideTheFloor(state, LoadGlobeFrame(), [&] { SendMessage(window, WM_TIMER, 1, 0); }, pace);
    DestroyWindow(window);
    platform::sim::DeliverPending();
    platform::sim::ClearQuit();
    // The next case starts with no enlarged pictures of this one's kept.
    platform::drawing::KeepStretchedAreas(0);
}

struct StepCase {
    const char* name;
    int bits;
    Screen screen;
};

constexpr StepCase kStepCases[] = {
    {"true colour", 24, {800, 600, true}},
    {"256 colours", 8, {800, 600, true}},
    {"true colour, scaled to 1920x1080", 24, {1920, 1080, true}},
    {"true colour, 1920x1080 one to one", 24, {1920, 1080, false}},
    {"true colour, scaled to 3840x2160", 24, {3840, 2160, true}},
    {"true colour, 3840x2160 one to one", 24, {3840, 2160, false}},
    {"256 colours, scaled to 1920x1080", 8, {1920, 1080, true}},
};

// Registered before main runs, a hot loop and a 10 Hz run of each case.
const bool kRegistered = [] {
    for (const StepCase& step : kStepCases) {
        benchmark::RegisterBenchmark((std::string("JpegDecode/globe step, ") + step.name + ", hot loop").c_str(),
                                     [step](benchmark::State& state) {
                                         GlobeStep(state, step.bits, step.screen, Pace::HotLoop);
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Repetitions(5);
        benchmark::RegisterBenchmark((std::string("JpegDecode/globe step, ") + step.name + ", at 10 Hz").c_str(),
                                     [step](benchmark::State& state) {
                                         GlobeStep(state, step.bits, step.screen, Pace::TenHertz);
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(20)
            ->Repetitions(3);
    }
    return true;
}();

}  // namespace
