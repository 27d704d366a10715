// What the picture benchmarks share: the globe's first frame as it lies in
// the resources, the library's bare decode of it (the floor every picture
// path is measured against), and a run that times a path beside the floor.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/windows.h"

struct GlobeFrame {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// GLOBE00, locked in place; empty when the resources have none.
GlobeFrame LoadGlobeFrame();
// The library alone: the frame to RGB rows in memory.
void DecodeWithTheLibraryAlone(const GlobeFrame& frame, std::vector<BYTE>& pixels);

// Runs `path` and the bare decode alternately, so that a busy machine slows
// both alike; the benchmark's time is the path's, and the counter "x floor"
// is the path's total time over the floor's.
template <class Path>
void RunBesideTheFloor(benchmark::State& state, const GlobeFrame& frame, Path path) {
    using Clock = std::chrono::steady_clock;
    std::vector<BYTE> pixels;
    Clock::duration floor{}, measured{};
    for (auto _ : state) {
        auto start = Clock::now();
        DecodeWithTheLibraryAlone(frame, pixels);
        auto middle = Clock::now();
        path();
        auto end = Clock::now();
        floor += middle - start;
        measured += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    if (floor.count() > 0) state.counters["x floor"] = double(measured.count()) / double(floor.count());
}
