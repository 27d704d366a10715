// What every fuzz target shares: a platform with no display and no user, a
// memory canvas to draw into, and resource files made in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace fuzz {

// Headless windows on a virtual 800 × 600 screen of `colourBits`, message
// boxes answered at once, and the profile kept in a private folder. Every
// target's LLVMFuzzerInitialize calls it, with the depth the target is
// built for (QUORVANE_FUZZ_BITS).
void StartPlatform(int colourBits);

// A true-colour memory context on a bitmap of the given size.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// A compiled resource file, entry by entry, in the form the resource
// compiler writes.
class ResFile {
public:
    ResFile();
    void Add(WORD type, const std::string& name, const uint8_t* data, size_t size);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace fuzz
