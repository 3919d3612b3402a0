// What a dispenser's touch-down frame allocates: the frame that makes a copy of a toy under the
// finger and hands the touch to it, against the same frame in which the copy is made by hand
// and the finger goes down on nothing. The two must allocate the same: a spawn costs the new
// object's own allocations and nothing more. The scene is content/test/scenes/Spawners.json (a
// room, a draggable ball template and a dispenser).
#include <benchmark/benchmark.h>

#include <string>

#include "core/content/ContentCloner.h"
#include "core/input/InputManager.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"
#include "bench/AllocationCounter.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kDispenser{-6, -5};
constexpr Vec2 kNothing{-9, 5};

struct SpawnScene {
    World world;
    ScriptedTouches* touches = nullptr;
    Core::ContentCloner* cloner = nullptr;
    SceneObject* source = nullptr;

    SpawnScene() {
        Log::SetConsoleEnabled(false);
        Screen::SetSize(2048, 1536);
        touches = &TouchInput::Of(world).UseScriptedTouches();
        LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/Spawners.json");
        Scene& scene = *world.ActiveScene();
        scene.FindRoot("Room")->GetComponent<Core::PhysicsRoom>()->Register();
        SceneObject* dispenser = scene.FindRoot("Dispenser");
        cloner = dispenser->GetComponent<Core::ContentCloner>();
        cloner->maxClones = -1;  // unlimited, so every iteration spawns
        source = scene.FindRoot("Templates")->Find("Ball");
        world.Step(kFrame);
    }
    Vec2 Screen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    // Lets go, removes the copy and lets the world settle; not counted.
    void Clear(SceneObject* copy) {
        touches->Up(0);
        world.Step(kFrame);
        if (copy) world.Destroy(*copy);
        world.Step(kFrame);
        world.Step(kFrame);
    }
};

void Report(benchmark::State& state, long long allocations, int frames) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / (frames > 0 ? frames : 1));
}

// The dispenser's touch-down frame: the copy is made, started and takes the touch.
void BM_DispenserTouchDownFrame(benchmark::State& state) {
    SpawnScene scene;
    for (int i = 0; i < 20; ++i) {  // warm-up: buffers and pools reach their size
        scene.touches->Down(0, scene.Screen(kDispenser));
        scene.world.Step(kFrame);
        scene.Clear(scene.cloner->LastClone());
    }
    long long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        scene.touches->Down(0, scene.Screen(kDispenser));
        BenchAllocations::count = 0;
        BenchAllocations::counting = true;
        scene.world.Step(kFrame);
        BenchAllocations::counting = false;
        allocations += BenchAllocations::count;
        ++frames;
        state.PauseTiming();
        scene.Clear(scene.cloner->LastClone());
        state.ResumeTiming();
    }
    BenchAllocations::counting = true;
    Report(state, allocations, frames);
}

// The same copy made by hand in a frame whose touch-down hits nothing: what the new object
// itself costs.
void BM_CopyOnlyFrame(benchmark::State& state) {
    SpawnScene scene;
    auto once = [&](bool count) -> SceneObject* {
        scene.touches->Down(0, scene.Screen(kNothing));
        if (count) {
            BenchAllocations::count = 0;
            BenchAllocations::counting = true;
        }
        SceneObject& copy = Instantiate(*scene.source, {kDispenser.x, kDispenser.y, 0}, 0,
                                        &scene.world.ActiveScene()->FindRoot("Dispenser")->GetTransform().Root().Owner());
        copy.SetActive(true);
        scene.world.Step(kFrame);
        if (count) BenchAllocations::counting = false;
        return &copy;
    };
    for (int i = 0; i < 20; ++i) scene.Clear(once(false));
    long long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        SceneObject* copy = once(true);
        allocations += BenchAllocations::count;
        ++frames;
        state.PauseTiming();
        scene.Clear(copy);
        state.ResumeTiming();
    }
    BenchAllocations::counting = true;
    Report(state, allocations, frames);
}

BENCHMARK(BM_DispenserTouchDownFrame)->Iterations(200);
BENCHMARK(BM_CopyOnlyFrame)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
