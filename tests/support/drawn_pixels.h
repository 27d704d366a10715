// What a drawing puts on a memory bitmap of the screen's own pixels, read
// back through GetPixel, on whatever display is configured (unlike
// ElementCanvas, which makes the display true-colour).
#pragma once

#include <functional>
#include <vector>

#include "platform/windows.h"

// The pixels, row by row, of a black width × height bitmap once `draw` has
// drawn on it.
inline std::vector<COLORREF> DrawnPixels(int width, int height, const std::function<void(HDC)>& draw) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, BLACKNESS);
    draw(memory);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}
