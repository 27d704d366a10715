// The globe decodes one 312×312 frame per step. The floor is the library
// alone decoding the same frame to RGB rows in memory; the program's two
// paths add the DIB rows and, at 8 bits, the error diffusion.
#include "globe_frame.h"
#include "image/jpeg_decoder.h"
#include "image/shared_palette.h"

namespace {

void Floor(benchmark::State& state) {
    GlobeFrame frame = LoadGlobeFrame();
    if (!frame.data) return state.SkipWithError("no GLOBE00 picture among the resources");
    std::vector<BYTE> pixels;
    for (auto _ : state) {
        DecodeWithTheLibraryAlone(frame, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void Decode(benchmark::State& state, int bits) {
    GlobeFrame frame = LoadGlobeFrame();
    if (!frame.data) return state.SkipWithError("no GLOBE00 picture among the resources");
    CPalette palette;
    if (!CreateSharedPalette(palette)) return state.SkipWithError("no PALETTE picture among the resources");
    auto handle = static_cast<HPALETTE>(palette.GetSafeHandle());
    RunBesideTheFloor(state, frame, [&] {
        HGLOBAL dib = DecodeJpegMemory(frame.data, long(frame.size), handle, bits);
        benchmark::DoNotOptimize(dib);
        GlobalFree(dib);
    });
}

void Decode24(benchmark::State& state) { Decode(state, 24); }
void Decode8(benchmark::State& state) { Decode(state, 8); }

}  // namespace

BENCHMARK(Floor)->Name("JpegDecode/floor")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(Decode24)->Name("JpegDecode/DecodeJpegMemory 24 bits")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
BENCHMARK(Decode8)->Name("JpegDecode/DecodeJpegMemory 8 bits")->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);
