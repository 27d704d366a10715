// The Qt widget of a control window, for the simulation and for tests that
// look at what the user would see.
#pragma once

#include "platform/types.h"

class QWidget;

namespace platform::qt {
QWidget* ControlWidgetOf(HWND control);
}
