// What the picture benchmarks share: the globe's first frame as it lies in
// the resources, the library's bare decode of it (the floor every picture
// path is measured against), and a run that times a path beside the floor.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <thread>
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

// How a path is run: over and over (the caches hot), or once every 100 ms
// as the animation runs it, each run timed by the processor time it takes
// (at 10 Hz the caches have gone cold in between, and the wall clock of a
// busy machine would count other programs' time).
enum class Pace { HotLoop, TenHertz };

inline std::chrono::nanoseconds ThreadTime() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs `path` and the bare decode alternately, so that a busy machine slows
// both alike; the benchmark's time is the path's, and the counter "x floor"
// is the path's total time over the floor's. At 10 Hz each half waits half
// a period before it runs.
template <class Path>
void RunBesideTheFloor(benchmark::State& state, const GlobeFrame& frame, Path path, Pace pace = Pace::HotLoop) {
    using Clock = std::chrono::steady_clock;
    const bool paced = pace == Pace::TenHertz;
    auto now = [&]() -> std::chrono::nanoseconds {
        return paced ? ThreadTime() : std::chrono::nanoseconds(Clock::now().time_since_epoch());
    };
    auto wait = [&] {
        if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    std::vector<BYTE> pixels;
    std::chrono::nanoseconds floor{}, measured{};
    for (auto _ : state) {
        wait();
        auto start = now();
        DecodeWithTheLibraryAlone(frame, pixels);
        auto decoded = now();
        wait();
        auto middle = now();
        path();
        auto end = now();
        floor += decoded - start;
        measured += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    if (floor.count() > 0) state.counters["x floor"] = double(measured.count()) / double(floor.count());
}
