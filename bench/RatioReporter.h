#pragma once
// A console reporter that also prints, after the table, the ratio of each measured step to
// its baseline: "label: ours 12.3 us, baseline 10.1 us, ratio 1.22".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RatioPair {
    std::string label;
    std::string ours;      // benchmark names as the table shows them
    std::string baseline;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // In nanoseconds, whatever unit each benchmark reports in.
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioPair& pair : pairs_) {
            auto ours = times_.find(pair.ours);
            auto base = times_.find(pair.baseline);
            if (ours == times_.end() || base == times_.end() || base->second <= 0) continue;
            std::printf("%s: ours %.1f us, baseline %.1f us, ratio %.2f\n", pair.label.c_str(), ours->second / 1000,
                        base->second / 1000, ours->second / base->second);
        }
    }

    // Runs every benchmark of the program through this reporter.
    static int Main(int argc, char** argv, std::vector<RatioPair> pairs) {
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter(std::move(pairs));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<RatioPair> pairs_;
    std::map<std::string, double> times_;
};
