// Inside USER: pointer shapes, from the system or from cursor resources.
#pragma once

#include "platform/types.h"
#include "platform/user/backend.h"

namespace platform::user {

const PointerShape* FindPointerShape(HCURSOR cursor);
// The shape shown over the program's windows: null when none is set.
HCURSOR VisibleCursor();

}  // namespace platform::user
