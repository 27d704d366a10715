// The display's size and depth: the real primary screen, or the virtual one
// that the program's switches NAME_SCREEN and NAME_COLOUR_BITS (or a test)
// ask for.
#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/backend.h"
#include "platform/kernel/program.h"

namespace platform::display {
namespace {

// Answers questions about screen size, depth and scale from one shared Settings, where a zero
// field means that the real screen decides. The settings are filled from the program's switches on
// first use, and the Configure calls and FollowHost change them afterwards. Each query looks at
// its own field first and asks the graphics backend only when that is zero.
struct Settings {
    int width = 0;
    int height = 0;
    int colourBits = 0;
    int desktopScale = 0;
    bool virtualScreen = false;
};

Settings ReadEnvironment() {
    Settings settings;
    if (const char* screen = kernel::ProgramSwitch("SCREEN")) {
        int w = 0, h = 0;
        // Width and height are taken together or not at all: "640x480" sets both, while "640"
        // yields one number and is ignored.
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
    // The switches are read once, at the first call; later changes to them go unnoticed.
    static Settings settings = ReadEnvironment();
    return settings;
}

// Without a window system (a tool that only decodes), a plain screen.
gdi::ScreenInfo RealScreen() {
    return gdi::HasGraphicsBackend() ? gdi::Graphics().PrimaryScreen() : gdi::ScreenInfo{};
}

}  // namespace

int ScreenWidth() {
    if (Current().width) return Current().width;
    return RealScreen().width;
}

int ScreenHeight() {
    if (Current().height) return Current().height;
    return RealScreen().height;
}

int DesktopScale() {
    if (Current().desktopScale) return Current().desktopScale;
    return std::max(1, RealScreen().scale);
}

bool IsVirtualScreen() { return Current().virtualScreen; }

int ColourBits() {
    if (Current().colourBits) return Current().colourBits;
    int depth = RealScreen().depth;
    // Depths are rounded up to one of three: 6 becomes 8, and 16 becomes 24.
    return depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
}

void Configure(int width, int height, int colourBits) {
    if (width > 0 && height > 0) {
        Current().width = width;
        Current().height = height;
        Current().virtualScreen = true;
    }
    if (colourBits) Current().colourBits = colourBits;
}

// Zero or a negative scale hands the choice back to the real screen.
void ConfigureDesktopScale(int scale) { Current().desktopScale = std::max(0, scale); }

// Unlike Configure, this leaves virtualScreen as it was, and zeros bring back the real size.
void FollowHost(int width, int height) {
    Current().width = width;
    Current().height = height;
}

}  // namespace platform::display
