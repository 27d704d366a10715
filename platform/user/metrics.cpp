/*
 * Answers a few window-system measurements: the screen size comes from the display at each call,
 * the rest are fixed, and an unlisted index gives 0.
 */
#include "platform/display.h"
#include "platform/user/user.h"

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return platform::display::ScreenWidth();
    case SM_CYSCREEN: return platform::display::ScreenHeight();
    case SM_CXVSCROLL: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: return 0;
    }
}
