// The 8-bit output stage alone: the globe's first frame, already decoded
// to samples, diffused onto the shared palette in the library's batches of
// rows. This is what the 8-bit path adds to a decode, beside the bare
// decode of the same frame ("x floor").
#include <benchmark/benchmark.h>

#include <vector>

#include "globe_frame.h"
#include "image/dither.h"
#include "image/jpeg_decoder.h"
#include "image/jpeg_output.h"
#include "image/shared_palette.h"

namespace {

struct Samples {
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgb;
};

// The frame's samples as the library hands them to the 8-bit stage, each
// row where the dither takes it.
Samples FrameSamples(const GlobeFrame& frame) {
    Samples samples;
    HGLOBAL dib = DecodeJpegMemory(frame.data, long(frame.size), nullptr, 24);
    if (!dib) return samples;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    samples.width = header->biWidth;
    samples.height = header->biHeight;
    const size_t stride = (size_t(samples.width) * 3 + 3) & ~size_t(3);
    const BYTE* bottomUp = reinterpret_cast<const BYTE*>(header + 1);
    samples.rgb.resize(size_t(kDitherSampleStride) * size_t(samples.height));
    for (int y = 0; y < samples.height; ++y) {
        const BYTE* bgr = bottomUp + size_t(samples.height - 1 - y) * stride;
        BYTE* rgb = &samples.rgb[size_t(kDitherSampleStride) * size_t(y)];
        for (int x = 0; x < samples.width; ++x) {
            rgb[3 * x] = bgr[3 * x + 2];
            rgb[3 * x + 1] = bgr[3 * x + 1];
            rgb[3 * x + 2] = bgr[3 * x];
        }
    }
    GlobalUnlock(dib);
    GlobalFree(dib);
    return samples;
}

void OutputStage8(benchmark::State& state) {
    GlobeFrame frame = LoadGlobeFrame();
    if (!frame.data) return state.SkipWithError("no GLOBE00 picture among the resources");
    CPalette palette;
    if (!CreateSharedPalette(palette)) return state.SkipWithError("no PALETTE picture among the resources");
    const Samples samples = FrameSamples(frame);
    if (samples.rgb.empty()) return state.SkipWithError("GLOBE00 does not decode");
    RecordDecodePalette(static_cast<HPALETTE>(palette.GetSafeHandle()));
    RunBesideTheFloor(state, frame, [&] {
        JpegOutputBegin(samples.width, samples.height, 8);
        for (int y = 0; y < samples.height; y += kJpegRowBatch) {
            BYTE* rows[kJpegRowBatch];
            const int count = std::min(kJpegRowBatch, samples.height - y);
            for (int i = 0; i < count; ++i) rows[i] = const_cast<BYTE*>(&samples.rgb[size_t(kDitherSampleStride) * size_t(y + i)]);
            JpegPutRows8(rows, count);
        }
        GlobalFree(JpegOutputEnd());
    });
}

}  // namespace

BENCHMARK(OutputStage8)
    ->Name("JpegDecode/8-bit output stage alone")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5);
