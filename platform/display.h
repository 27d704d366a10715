// What the display is: its size in the screen's own pixels and its colour
// depth, read from the real screen or set by the program's switches
// NAME_SCREEN=WxH and NAME_COLOUR_BITS=4|8|24 (and by tests). Every size and
// position the platform gives is in the screen's pixels, whatever the
// desktop's scale factor: the backend maps them to the toolkit's.
#pragma once

namespace platform::display {

int ScreenWidth();
int ScreenHeight();
// True when NAME_SCREEN (or a test) gives a virtual screen: a full-screen
// window is then an ordinary window of that size instead of covering the
// display.
bool IsVirtualScreen();

// The desktop's scale factor: how many screen pixels across make one of its
// logical pixels (1 on an unscaled desktop). The screen reports 96 pixels
// per inch times this, so that dialogs, laid out from their font, keep the
// size the desktop gives other programs' dialogs.
int DesktopScale();

// 4, 8 or 24. A depth of 8 or less is a palette device.
int ColourBits();
inline bool IsPaletteDevice() { return ColourBits() <= 8; }

// For tests and tools: override the screen size and depth (0 keeps the current).
void Configure(int width, int height, int colourBits);
// For tests: a desktop scaled by `scale` (0 for the real one's).
void ConfigureDesktopScale(int scale);
// The screen is another program's window of that size (SetDisplayHost):
// no virtual screen, but not the display's size either.
void FollowHost(int width, int height);

}  // namespace platform::display
