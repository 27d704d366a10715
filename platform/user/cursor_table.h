// Inside USER: pointer shapes, from the system or from cursor resources.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform::user {

struct CursorShape {
    enum class Kind { Arrow, IBeam, Wait, Image } kind = Kind::Arrow;
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<uint32_t> argb;  // width × height, top row first
};

const CursorShape* FindCursorShape(HCURSOR cursor);
// The shape shown over the program's windows: null when hidden or none set.
HCURSOR VisibleCursor();

}  // namespace platform::user
