// Meals in steady play: the sandbox room loaded as the program loads it (muted, headless), the
// pig eating crunchy food again and again, as a finger feeding it would make it: one eating sound
// drawn from the pig's own set by the room's food sound player, then four bites of crumbs at its
// mouth, a delay apart. One iteration is one meal, from the call that starts it to the frame it
// ends in. The start of a meal begins the figure's eating routine; every frame after it (the
// bites, the crumbs, the sound held on its pooled source) must allocate nothing once the first
// meals have sized the pool and the particles. A second benchmark times the choice of an eating
// sound alone.
//   cmake --preset release && cmake --build build/release --target food_bench
//   build/release/bench/food_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/Options.h"
#include "app/StartupScenes.h"
#include "app/Startup.h"
#include "bench/AllocationCounter.h"
#include "core/audio/AudioPlayer.h"
#include "core/audio/FoodSoundsPlayer.h"
#include "core/characters/Character.h"
#include "platform/camera/Screen.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;


struct MealSession {
    World world;
    Core::Character* pig = nullptr;
    Core::EmitSettings crumbs;
    long long startAllocs = 0, biteAllocs = 0;
    long long frames = 0;

    MealSession() {
        Log::SetConsoleLevel(LogLevel::Error);
        Screen::SetSize(2048, 1536);
        App::Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        App::PrepareWorld(world, options);
        world.LoadScene(App::kSandboxScene);
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
        for (const auto& scene : world.LoadedScenes())
            for (const auto& root : scene->Roots())
                if (root->Name() == "Characters")
                    if (SceneObject* o = root->Find("Pig")) pig = o->GetComponent<Core::Character>();
        crumbs.color = {0.98f, 0.55f, 0, 1};
    }

    void Meal() {
        long long before = BenchAllocations::count.load();
        pig->Eat(Core::EFoodType::Cruncy, crumbs, 3, {0.35f, 0.5f});
        world.Step(kFrame);
        ++frames;
        startAllocs += BenchAllocations::count.load() - before;
        before = BenchAllocations::count.load();
        while (pig->IsEating()) {
            world.Step(kFrame);
            ++frames;
        }
        biteAllocs += BenchAllocations::count.load() - before;
    }
};

void BM_PigMealLogicOnly(benchmark::State& state) {
    BenchAllocations::counting = true;
    MealSession session;
    if (!session.pig || !Core::AudioFoodPlayer::Instance()) {
        state.SkipWithError("the sandbox has no pig or no food sound player");
        return;
    }
    for (int i = 0; i < 3; ++i) session.Meal();
    session.startAllocs = session.biteAllocs = session.frames = 0;
    long long meals = 0;
    for (auto _ : state) {
        session.Meal();
        ++meals;
    }
    BenchAllocations::counting = false;
    state.counters["frames_per_meal"] = static_cast<double>(session.frames) / static_cast<double>(meals);
    state.counters["allocs_meal_start"] = benchmark::Counter(static_cast<double>(session.startAllocs), benchmark::Counter::kAvgIterations);
    state.counters["allocs_bite_frames"] = benchmark::Counter(static_cast<double>(session.biteAllocs), benchmark::Counter::kAvgIterations);
    static std::string error;
    if (session.biteAllocs != 0) {
        error = "the frames of a meal allocated " + std::to_string(session.biteAllocs / meals) + " times a meal";
        state.SkipWithError(error.c_str());
    }
    Screen::ResetSize();
}

// The choice alone: a figure's own set, the chance draw, the queue, the pooled source.
void BM_EatingSoundChoice(benchmark::State& state) {
    BenchAllocations::counting = true;
    MealSession session;
    if (!Core::AudioFoodPlayer::Instance()) {
        state.SkipWithError("the sandbox has no food sound player");
        return;
    }
    const Core::ECharacter figures[] = {Core::ECharacter::Pig, Core::ECharacter::Bird2, Core::ECharacter::Cat};
    for (int i = 0; i < 60; ++i) {
        Core::AudioFoodPlayer::Play(figures[i % 3], Core::EFoodType::Cruncy);
        session.world.Step(kFrame);
    }
    for (int i = 0; i < 30; ++i) session.world.Step(kFrame);  // every source back in the pool
    long long calls = 0, allocs = 0;
    BenchAllocations::counting = false;
    for (auto _ : state) {
        const long long before = BenchAllocations::count.load();
        BenchAllocations::counting = true;
        benchmark::DoNotOptimize(Core::AudioFoodPlayer::Play(figures[calls % 3], Core::EFoodType::Cruncy));
        BenchAllocations::counting = false;
        allocs += BenchAllocations::count.load() - before;
        ++calls;
        state.PauseTiming();
        // Sources come back to the pool as the clips end (half a second holds the longest).
        if (calls % 3 == 0)
            for (int i = 0; i < 30; ++i) session.world.Step(kFrame);
        state.ResumeTiming();
    }
    BenchAllocations::counting = false;
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
    if (allocs != 0) state.SkipWithError("choosing and playing an eating sound allocated");
    Screen::ResetSize();
}

BENCHMARK(BM_PigMealLogicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EatingSoundChoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
