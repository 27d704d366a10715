#include "platform/qt/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform::qt {
namespace {

int g_argc = 1;
char g_defaultName[] = "quorvane";
char* g_defaultArgv[] = {g_defaultName, nullptr};
char** g_argv = g_defaultArgv;

bool DisplayReachable() {
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

void SetArguments(int argc, char** argv) {
    if (argc > 0 && argv) {
        g_argc = argc;
        g_argv = argv;
    }
}

bool HasApplication() { return QCoreApplication::instance() != nullptr; }

void EnsureApplication() {
    if (HasApplication()) return;
    if (!DisplayReachable()) {
        std::fprintf(stderr, "quorvane: no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
        std::exit(1);
    }
    // Whole-number scale factors keep every logical pixel a square of device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    // Never destroyed: windows, fonts and timers may outlive any exit path.
    new QApplication(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace platform::qt
