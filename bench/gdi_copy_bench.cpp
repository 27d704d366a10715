// The two pixel copies of every globe step, alone: the 24-bit frame drawn
// into the canvas, and the canvas's globe rectangle copied to the window,
// one to one or enlarged with the canvas to fill a larger screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display.h"
#include "platform/windows.h"

namespace {

constexpr int kFrame = 312;

void DrawFrame(benchmark::State& state) {
    platform::display::Configure(800, 600, 24);
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 800, 600);
    SelectObject(canvas, bitmap);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kFrame, kFrame, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> bits(size_t(kFrame) * kFrame * 3, 0x55);
    for (auto _ : state)
        StretchDIBits(canvas, 244, 100, kFrame, kFrame, 0, 0, kFrame, kFrame, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    DeleteDC(canvas);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

void CopyRectangle(benchmark::State& state) {
    platform::display::Configure(800, 600, 24);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HBITMAP a = CreateCompatibleBitmap(screen, 800, 600), b = CreateCompatibleBitmap(screen, 800, 600);
    SelectObject(from, a);
    SelectObject(to, b);
    for (auto _ : state) BitBlt(to, 244, 100, kFrame, kFrame, from, 244, 100, SRCCOPY);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(a);
    DeleteObject(b);
    ReleaseDC(nullptr, screen);
}

// The 1024×768 canvas enlarged to a screen's height, painted through a clip
// that holds the globe's rectangle only, as a globe step paints it.
void EnlargeRectangle(benchmark::State& state, int screenHeight) {
    platform::display::Configure(1024, 768, 24);
    const int height = screenHeight, width = screenHeight * 4 / 3;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HBITMAP a = CreateCompatibleBitmap(screen, 1024, 768), b = CreateCompatibleBitmap(screen, width, height);
    SelectObject(from, a);
    SelectObject(to, b);
    const RECT globe{286 * width / 1024, 238 * height / 768, (598 * width + 1023) / 1024, (550 * height + 767) / 768};
    SelectClipRgnRect(to, &globe);
    SetStretchBltMode(to, HALFTONE);
    for (auto _ : state) StretchBlt(to, 0, 0, width, height, from, 0, 0, 1024, 768, SRCCOPY);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(a);
    DeleteObject(b);
    ReleaseDC(nullptr, screen);
}

void EnlargeToFullHd(benchmark::State& state) { EnlargeRectangle(state, 1080); }
void EnlargeToUhd(benchmark::State& state) { EnlargeRectangle(state, 2160); }

}  // namespace

BENCHMARK(EnlargeToFullHd)->Name("Gdi/globe rectangle enlarged to 1440x1080")->Unit(benchmark::kMicrosecond);
BENCHMARK(EnlargeToUhd)->Name("Gdi/globe rectangle enlarged to 2880x2160")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawFrame)->Name("Gdi/24-bit frame into the canvas")->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyRectangle)->Name("Gdi/globe rectangle to the window")->Unit(benchmark::kMicrosecond);
