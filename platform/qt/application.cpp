#include "platform/qt/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/kernel/program.h"

namespace platform::qt {
namespace {

int g_argc = 0;
char** g_argv = nullptr;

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
        std::fprintf(stderr, "%s: no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n",
                     kernel::ProgramName().c_str());
        std::exit(1);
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
    // Never destroyed: windows, fonts and timers may outlive any exit path.
    new QApplication(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace platform::qt
