// The sandbox room's logic with its six figures standing in it, each playing its idle loop or
// wriggling as if held (a state change a frame would be the child's doing, not a steady frame),
// and without them (the room's figures removed). Shows the cost the figures add and that steady
// frames allocate nothing.
//   cmake --preset release && cmake --build build/release --target figures_bench
//   build/release/bench/figures_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/characters/ECharacterAnimation.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;

void RunRoom(benchmark::State& state, bool withFigures, Core::ECharacterAnimation pose) {
    Log::SetConsoleLevel(LogLevel::Error);
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    World world;
    App::PrepareWorld(world, options);
    world.LoadScene(App::kSandboxScene);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // the room has come in, its figures have started
    std::vector<Core::Character*> found;
    for (const auto& scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            if (root->Name() == "Characters") {
                if (!withFigures)
                    world.Destroy(*root);
                else
                    root->GetComponentsInChildren<Core::Character>(found);
            }
    if (withFigures && found.size() != 6) {
        state.SkipWithError("the room's six figures");
        return;
    }
    for (Core::Character* figure : found) figure->PlayAnimation(pose);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // settled, every clip bound
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) world.Step(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
}

void BM_RoomLogicWithoutFigures(benchmark::State& state) { RunRoom(state, false, Core::ECharacterAnimation::Default); }
void BM_RoomLogicWithSixFiguresIdle(benchmark::State& state) { RunRoom(state, true, Core::ECharacterAnimation::Default); }
void BM_RoomLogicWithSixFiguresWriggling(benchmark::State& state) {
    RunRoom(state, true, Core::ECharacterAnimation::Pickup);  // moves on to the held loop by itself
}

}  // namespace

BENCHMARK(BM_RoomLogicWithoutFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomLogicWithSixFiguresIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomLogicWithSixFiguresWriggling)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
