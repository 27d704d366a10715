// The globe decodes one 312×312 frame per step. The floor is the library
// alone decoding the same frame to RGB rows in memory; the program's two
// paths add the DIB rows and, at 8 bits, the error diffusion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "image/dib.h"
#include "image/jpeg_decoder.h"
#include "image/shared_palette.h"

namespace {

struct Frame {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

Frame GlobeFrame() {
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, "GLOBE00", RT_IMAGE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return Frame{};
    return Frame{static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

void DecodeWithTheLibraryAlone(const Frame& frame, std::vector<BYTE>& pixels) {
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, frame.data, frame.size);
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    size_t rowSize = size_t(decoder.output_width) * decoder.output_components;
    pixels.resize(rowSize * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = pixels.data() + rowSize * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
}

void Floor(benchmark::State& state) {
    Frame frame = GlobeFrame();
    if (!frame.data) return state.SkipWithError("no GLOBE00 picture among the resources");
    std::vector<BYTE> pixels;
    for (auto _ : state) {
        DecodeWithTheLibraryAlone(frame, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void Decode(benchmark::State& state, int bits) {
    Frame frame = GlobeFrame();
    if (!frame.data) return state.SkipWithError("no GLOBE00 picture among the resources");
    CPalette palette;
    if (!CreateSharedPalette(palette)) return state.SkipWithError("no PALETTE picture among the resources");
    auto handle = static_cast<HPALETTE>(palette.GetSafeHandle());
    for (auto _ : state) {
        HGLOBAL dib = DecodeJpegMemory(frame.data, long(frame.size), handle, bits);
        benchmark::DoNotOptimize(dib);
        GlobalFree(dib);
    }
}

void Decode24(benchmark::State& state) { Decode(state, 24); }
void Decode8(benchmark::State& state) { Decode(state, 8); }

}  // namespace

BENCHMARK(Floor)->Name("JpegDecode/floor")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(Decode24)->Name("JpegDecode/DecodeJpegMemory 24 bits")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(Decode8)->Name("JpegDecode/DecodeJpegMemory 8 bits")->Unit(benchmark::kMicrosecond)->Repetitions(5);
