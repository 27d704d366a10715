// Runs every benchmark, then prints each one's median time as a ratio to
// the floor of its group: "JpegDecode/floor" measures "JpegDecode/...".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* kFloorName = "floor";

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        for (const auto& [name, time] : m_times) {
            size_t slash = name.find('/');
            if (slash == std::string::npos || name.compare(slash + 1, std::string::npos, kFloorName) == 0) continue;
            auto floor = m_times.find(name.substr(0, slash + 1) + kFloorName);
            if (floor == m_times.end() || floor->second <= 0) continue;
            std::printf("%-48s %6.3f x floor\n", name.c_str(), time / floor->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
