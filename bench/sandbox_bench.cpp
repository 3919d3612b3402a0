// A frame of the sandbox room as the program runs it: drawn by the software renderer at the
// 2048 x 1536 reference size, and the same room's logic alone (no drawing).
//   cmake --preset release && cmake --build build/release --target sandbox_bench
//   build/release/bench/sandbox_bench
#include <benchmark/benchmark.h>

#include "app/Display.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;

void RunSandbox(benchmark::State& state, bool draw) {
    Log::SetConsoleLevel(LogLevel::Error);
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    World world;
    App::PrepareWorld(world, options);
    if (draw) App::Display::Open(world, options);
    world.LoadScene(App::kSandboxScene);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // the room has loaded and settled
    for (auto _ : state) world.Step(kFrame);
}

void BM_SandboxFrameDrawn(benchmark::State& state) { RunSandbox(state, true); }
void BM_SandboxFrameLogicOnly(benchmark::State& state) { RunSandbox(state, false); }

BENCHMARK(BM_SandboxFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SandboxFrameLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
