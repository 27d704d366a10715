// One step of the turning globe, end to end: the animation tick decodes the
// next frame, draws it into the canvas, invalidates its rectangle and paints
// that rectangle onto the window; timed beside the library's bare decode.
// On a large screen the canvas is enlarged to fill it, unless filling is off.
#include <cstdlib>
#include <filesystem>

#include "globe_frame.h"
#include "platform/display.h"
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

void GlobeStep(benchmark::State& state, int bits, Screen screen) {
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
    RunBesideTheFloor(state, LoadGlobeFrame(), [&] { SendMessage(window, WM_TIMER, 1, 0); });
    DestroyWindow(window);
    platform::sim::DeliverPending();
    platform::sim::ClearQuit();
}

void GlobeStep24(benchmark::State& state) { GlobeStep(state, 24, {800, 600, true}); }
void GlobeStep8(benchmark::State& state) { GlobeStep(state, 8, {800, 600, true}); }
void GlobeStepFullHd(benchmark::State& state) { GlobeStep(state, 24, {1920, 1080, true}); }
void GlobeStepFullHdOneToOne(benchmark::State& state) { GlobeStep(state, 24, {1920, 1080, false}); }
void GlobeStepUhd(benchmark::State& state) { GlobeStep(state, 24, {3840, 2160, true}); }
void GlobeStepUhdOneToOne(benchmark::State& state) { GlobeStep(state, 24, {3840, 2160, false}); }

}  // namespace

BENCHMARK(GlobeStep24)->Name("JpegDecode/globe step, true colour")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(GlobeStep8)->Name("JpegDecode/globe step, 256 colours")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(GlobeStepFullHd)->Name("JpegDecode/globe step, true colour, scaled to 1920x1080")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(GlobeStepFullHdOneToOne)->Name("JpegDecode/globe step, true colour, 1920x1080 one to one")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(GlobeStepUhd)->Name("JpegDecode/globe step, true colour, scaled to 3840x2160")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(GlobeStepUhdOneToOne)->Name("JpegDecode/globe step, true colour, 3840x2160 one to one")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
