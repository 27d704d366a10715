#include "platform/qt/application.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/kernel/program.h"
#include "platform/kernel/start_trace.h"
#include "platform/qt/font_engine.h"
#include "platform/qt/wayland_connection.h"
#include "platform/qt/x_connection_loss.h"
#include "platform/qt/x_server_check.h"

namespace platform::qt {
namespace {

int g_argc = 0;
char** g_argv = nullptr;
QApplication* g_application = nullptr;
int g_leases = 0;

bool DisplayReachable() {
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Whether Qt is going to connect to the X server of DISPLAY.
bool StartsOnX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform) return std::string(platform).starts_with("xcb");
    return std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

[[noreturn]] void EndWithoutDisplay(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", kernel::ProgramName().c_str(), reason.c_str());
    std::exit(1);
}

// Qt reads QT_SCALE_FACTOR once, as it starts. A fraction would make uneven
// pixels and a full-screen window a pixel larger than the screen, so, like
// the screen's own factor, it is rounded down to a whole number (at least
// 1) while Qt starts; programs started later see it as the user set it.
class WholeScaleFactor {
public:
    WholeScaleFactor() {
        const char* factor = std::getenv(kVariable);
        if (!factor) return;
        m_asSet = factor;
        const int whole = std::max(1, static_cast<int>(std::atof(factor)));
        setenv(kVariable, std::to_string(whole).c_str(), 1);
    }
    ~WholeScaleFactor() {
        if (m_asSet) setenv(kVariable, m_asSet->c_str(), 1);
    }
    WholeScaleFactor(const WholeScaleFactor&) = delete;
    WholeScaleFactor& operator=(const WholeScaleFactor&) = delete;

private:
    static constexpr const char* kVariable = "QT_SCALE_FACTOR";
    std::optional<std::string> m_asSet;
};

}  // namespace

void SetArguments(int argc, char** argv) {
    if (argc > 0 && argv) {
        g_argc = argc;
        g_argv = argv;
    }
}

ApplicationLease::ApplicationLease() { ++g_leases; }

ApplicationLease::~ApplicationLease() {
    if (--g_leases > 0 || !g_application) return;
    FinishFillingFontDatabase();
    SettleWaylandConnection();
    delete g_application;
    g_application = nullptr;
}

bool HasApplication() { return QCoreApplication::instance() != nullptr; }

void EnsureApplication() {
    if (HasApplication()) return;
    if (!DisplayReachable()) EndWithoutDisplay("no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen)");
    if (StartsOnX11()) {
        start_trace::Span span("X server check");
        if (auto reason = XServerUnusable(std::getenv("DISPLAY"))) EndWithoutDisplay(*reason);
    }
    // Whole-number scale factors keep every logical pixel a square of device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    if (!g_argv) {
        // Without the program's own arguments, Qt still wants its name first.
        static std::string name = kernel::ProgramName();
        static char* arguments[] = {name.data(), nullptr};
        g_argc = 1;
        g_argv = arguments;
    }
    StartLoadingFonts();
    {
        WholeScaleFactor whole;
        // Not a static object: when the display goes, Qt ends the program from
        // inside its event loop, and the application must not be destroyed then.
        g_application = new QApplication(g_argc, g_argv);
    }
    FinishLoadingFonts();
    QApplication::setQuitOnLastWindowClosed(false);
    if (auto* x11 = g_application->nativeInterface<QNativeInterface::QX11Application>())
        EndAsQtDoesWhenXlibFindsTheServerGone(x11->connection());
    start_trace::Step("Qt started");
}

}  // namespace platform::qt
