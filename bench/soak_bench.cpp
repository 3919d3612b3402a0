// One simulated hour of random one- and two-finger touches over the sandbox, with the toys checked
// after every second (tests/app/soak/SandboxSoak.h says what a check calls a fault).
//   cmake --preset release && cmake --build build/release --target soak_bench
//   build/release/bench/soak_bench [--benchmark_filter=...]
// Counters: faults (must be 0), gestures, toy checks, and the wall time one simulated second costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "tests/app/soak/SandboxSoak.h"

namespace {

using namespace Orvel::App::Soak;

void BM_SandboxSoakHour(benchmark::State& state) {
    const auto seed = static_cast<uint32_t>(state.range(0));
    constexpr int kSeconds = 3600;
    for (auto _ : state) {
        SandboxSoak soak(seed);
        if (!soak.Loaded()) {
            state.SkipWithError("the sandbox did not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        soak.Run(kSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Figures& f = soak.Result();
        state.counters["simulated_s"] = f.seconds;
        state.counters["faults"] = f.faultCount;
        state.counters["gestures"] = f.gestures;
        state.counters["two_finger"] = f.twoFingerGestures;
        state.counters["taps"] = f.taps;
        state.counters["focus_losses"] = f.focusLosses;
        state.counters["toy_checks"] = f.checks;
        state.counters["resting_checks"] = f.restingToyChecks;
        state.counters["wall_ms_per_sim_s"] = 1000.0 * wall / f.seconds;
        for (const std::string& fault : f.faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
    }
}

BENCHMARK(BM_SandboxSoakHour)->Arg(1)->Arg(7)->Arg(42)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
