// The benchmarks. Each picture path is timed beside the bare decode of the
// same frame and reports the ratio as its counter "x floor".
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
