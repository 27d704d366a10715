// The display's size and depth: the real primary screen, or the virtual one
// that the program's switches NAME_SCREEN and NAME_COLOUR_BITS (or a test)
// ask for.
#include "platform/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/program.h"
#include "platform/qt/application.h"

namespace platform::display {
namespace {

// A zero means "not set": the real screen is asked for that value instead.
struct Settings {
    int width = 0;
    int height = 0;
    int colourBits = 0;
    bool virtualScreen = false;
};

// Takes a size such as "800x600" only if both numbers are from 1 to 16384; otherwise the real
// screen stays in use. A depth other than 4, 8 or 24, or text that is no number, is likewise
// ignored.
Settings ReadEnvironment() {
    Settings settings;
    if (const char* screen = kernel::ProgramSwitch("SCREEN")) {
        int w = 0, h = 0;
        if (std::sscanf(screen, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
            settings.width = w;
            settings.height = h;
            settings.virtualScreen = true;
        }
    }
    if (const char* bits = kernel::ProgramSwitch("COLOUR_BITS")) {
        int value = std::atoi(bits);
        if (value == 4 || value == 8 || value == 24) settings.colourBits = value;
    }
    return settings;
}

Settings& Current() {
    // The switches are read once, at first use; later calls to Configure and FollowHost change
    // this same object.
    static Settings settings = ReadEnvironment();
    return settings;
}

QScreen* PrimaryScreen() {
    qt::EnsureApplication();
    return QGuiApplication::primaryScreen();
}

}  // namespace

int ScreenWidth() {
    // A size already set is returned without creating the Qt application.
    if (Current().width) return Current().width;
    QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

int ScreenHeight() {
    if (Current().height) return Current().height;
    QScreen* screen = PrimaryScreen();
    return screen ? screen->geometry().height() : 768;
}

bool IsVirtualScreen() { return Current().virtualScreen; }

int ColourBits() {
    if (Current().colourBits) return Current().colourBits;
    QScreen* screen = PrimaryScreen();
    int depth = screen ? screen->depth() : 24;
    // Depths round up to the next of the three served: 16 becomes 24, and 32 is also reported as
    // 24.
    return depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
}

void Configure(int width, int height, int colourBits) {
    // A size counts only as a pair, and zero colour bits keep the present depth.
    if (width > 0 && height > 0) {
        Current().width = width;
        Current().height = height;
        Current().virtualScreen = true;
    }
    if (colourBits) Current().colourBits = colourBits;
}

// Changes the size alone: whether the screen is virtual, and its depth, stay as they were.
void FollowHost(int width, int height) {
    Current().width = width;
    Current().height = height;
}

}  // namespace platform::display
