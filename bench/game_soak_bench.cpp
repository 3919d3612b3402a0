// One simulated hour of the whole game under a seeded monkey's touches (tests/app/soak/GameSoak.h
// says what it calls a fault), with the resident memory after the first minute and at the end.
//   cmake --preset release && cmake --build build/release --target game_soak_bench
//   build/release/bench/game_soak_bench
// Counters: faults (must be 0), place and map arrivals, gestures, the resident size after the
// first minute and at the end (growth must stay within 5 %), the wall time a simulated second costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "tests/app/soak/GameSoak.h"

namespace {

using namespace Orvel::App::Soak;

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_GameSoakHour(benchmark::State& state) {
    const auto seed = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        GameSoak soak(seed);
        if (!soak.Loaded()) {
            state.SkipWithError("the game did not load");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        soak.Run(60);
        const double firstMinute = ResidentMiB();
        soak.Run(3600 - 60);
        soak.Finish();
        const double end = ResidentMiB();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const GameFigures& f = soak.Result();
        state.counters["simulated_s"] = f.seconds;
        state.counters["faults"] = f.faultCount;
        state.counters["place_arrivals"] = f.placeArrivals;
        state.counters["map_arrivals"] = f.mapArrivals;
        state.counters["gestures"] = f.gestures;
        state.counters["two_finger"] = f.twoFingerGestures;
        state.counters["rss_1min_MiB"] = firstMinute;
        state.counters["rss_end_MiB"] = end;
        state.counters["rss_growth_pct"] = 100.0 * (end - firstMinute) / firstMinute;
        state.counters["wall_ms_per_sim_s"] = 1000.0 * wall / f.seconds;
        for (const std::string& fault : f.faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
    }
}

BENCHMARK(BM_GameSoakHour)->Arg(1)->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
