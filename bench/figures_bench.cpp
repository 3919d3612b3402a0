// The sandbox room's logic with the six figures from content/templates standing in it, each
// playing its idle loop or wriggling as if held (a state change a frame would be the child's doing,
// not a steady frame). Shows the cost the figures add and that steady frames allocate nothing.
//   cmake --preset release && cmake --build build/release --target figures_bench
//   build/release/bench/figures_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/characters/ECharacterAnimation.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kFigures[] = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"};

void RunRoom(benchmark::State& state, int figures, Core::ECharacterAnimation pose) {
    Log::SetConsoleLevel(LogLevel::Error);
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    World world;
    App::PrepareWorld(world, options);
    world.LoadScene(App::kStartupScene);
    SceneObject& home = world.CreateObject("Characters");
    for (int i = 0; i < figures; ++i) {
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kFigures[i]);
        if (!templ) {
            state.SkipWithError(kFigures[i]);
            return;
        }
        Instantiate(*templ.Get(), Vec3{-8.0f + 3.0f * i, -6.0f, 0}, 0, &home)
            .GetComponent<Core::Character>()
            ->PlayAnimation(pose);
    }
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // loaded, settled, every clip bound
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) world.Step(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
}

void BM_RoomLogicWithoutFigures(benchmark::State& state) { RunRoom(state, 0, Core::ECharacterAnimation::Default); }
void BM_RoomLogicWithSixFiguresIdle(benchmark::State& state) { RunRoom(state, 6, Core::ECharacterAnimation::Default); }
void BM_RoomLogicWithSixFiguresWriggling(benchmark::State& state) {
    RunRoom(state, 6, Core::ECharacterAnimation::Pickup);  // moves on to the held loop by itself
}

}  // namespace

BENCHMARK(BM_RoomLogicWithoutFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomLogicWithSixFiguresIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomLogicWithSixFiguresWriggling)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
