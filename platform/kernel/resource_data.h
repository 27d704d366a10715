// Inside the platform: resources that USER turns into objects of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::kernel {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // width × height ARGB32 pixels, top row first
};

struct CursorImage : IconImage {
    int hotX = 0;
    int hotY = 0;
};

// From the cursor group `name` and the cursor it names. The masks give each
// pixel: AND 1 and XOR 0 transparent, AND 0 the XOR colour (black or white),
// AND 1 over a non-black XOR colour (inverting the screen) black.
std::optional<CursorImage> LoadCursorResource(HINSTANCE instance, LPCSTR name);

// The image of the icon group `name` nearest the standard 32 × 32, the one of
// most colours among equals; 1-, 4-, 8-, 24- and 32-bit images, masked as
// cursors are, or by their alpha channel when they have one.
std::optional<IconImage> LoadIconResource(HINSTANCE instance, LPCSTR name);

// The dialog template's bytes, in place.
std::optional<std::span<const BYTE>> FindDialogTemplate(HINSTANCE instance, LPCSTR name);

// The FileDescription of the program's version block, "" when it has none.
std::string ModuleDescription();

}  // namespace platform::kernel
