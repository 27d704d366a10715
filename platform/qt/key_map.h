// Qt keys as virtual-key codes.
#pragma once

#include "platform/types.h"

class QKeyEvent;

namespace platform::qt {
UINT VirtualKeyOf(const QKeyEvent* event);
}
