// Writes a surface as a PNG file (for the shot tool and tests).
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace platform::qt {
bool SavePng(const gdi::Surface& surface, const std::string& path);
}
