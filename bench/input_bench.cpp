// Input handling costs: the hit choice of one touch-down among many colliders, and a frame of
// input handling with no finger down. Both must allocate nothing once warmed up; the program
// counts every allocation made through operator new while a measurement runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "core/input/InputManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/world/World.h"
#include "bench/AllocationCounter.h"


namespace {

using namespace Orvel;
using Core::InputManager;

constexpr float kFrame = 1.0f / 60.0f;

// Box colliders: all but 8 on a grid away from the finger (reaching past the view for the larger
// counts) and 8 stacked under it at the centre.
struct InputScene {
    World world;
    ScriptedTouches* touches = nullptr;
    Camera* camera = nullptr;

    explicit InputScene(int colliders = 1000) {
        Log::SetConsoleEnabled(false);
        Screen::SetSize(2048, 1536);
        // Only input is measured: no physics step falls due.
        world.GetTime().fixedDeltaTime = 1e9f;
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        world.CreateObject("InputManager").AddComponent<InputManager>();
        touches = &TouchInput::Of(world).UseScriptedTouches();
        const int columns = 100;
        for (int i = 0, made = 0; made < colliders - 8; ++i) {
            const float x = -25.0f + static_cast<float>(i % columns) * 0.5f;
            const float y = -25.0f + static_cast<float>(i / columns) * 0.45f;
            if (std::fabs(x) < 2 && std::fabs(y) < 2) continue;  // the centre stays free
            SceneObject& o = world.CreateObject("grid" + std::to_string(made));
            o.GetTransform().SetPosition({x, y, static_cast<float>(made % 7)});
            o.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f});
            ++made;
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = world.CreateObject("stack" + std::to_string(i));
            o.GetTransform().SetPosition({0.05f * i, 0, static_cast<float>(i)});
            o.AddComponent<BoxCollider>().SetSize({1, 1});
        }
        world.Step(kFrame);
    }
    Vec2 Centre() const {
        const Vec3 s = camera->WorldToScreenPoint({0.1f, 0, 0});
        return {s.x, s.y};
    }
};

void ReportAllocations(benchmark::State& state, long long allocations) {
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("input handling allocated");
}

// The frame of a touch-down: the touch is read, the 8 colliders under the finger are found among
// all the others, the main hit is chosen and sent its touch-down. The release frame is not timed.
void BM_TouchDownHitChoice(benchmark::State& state) {
    InputScene scene(static_cast<int>(state.range(0)));
    const Vec2 at = scene.Centre();
    auto tap = [&](bool timed) -> double {
        scene.touches->Down(0, at);
        const auto start = std::chrono::steady_clock::now();
        scene.world.Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        if (timed) BenchAllocations::counting = false;
        scene.touches->Up(0);
        scene.world.Step(kFrame);
        scene.world.Step(kFrame);
        if (timed) BenchAllocations::counting = true;
        return std::chrono::duration<double>(end - start).count();
    };
    for (int i = 0; i < 4; ++i) tap(false);  // the first hits size the reused buffers
    if (InputManager::GetObjectHitCount() != 8) {
        state.SkipWithError("expected 8 colliders under the finger");
        return;
    }
    BenchAllocations::count = 0;
    BenchAllocations::counting = true;
    for (auto _ : state) state.SetIterationTime(tap(true));
    BenchAllocations::counting = false;
    ReportAllocations(state, BenchAllocations::count.load());
}
BENCHMARK(BM_TouchDownHitChoice)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of a world holding the camera, the input manager and the 1 000 colliders, with
// no finger down.
void BM_FrameWithoutTouch(benchmark::State& state) {
    InputScene scene;
    for (int i = 0; i < 4; ++i) scene.world.Step(kFrame);
    BenchAllocations::count = 0;
    BenchAllocations::counting = true;
    for (auto _ : state) scene.world.Step(kFrame);
    BenchAllocations::counting = false;
    ReportAllocations(state, BenchAllocations::count.load());
}
BENCHMARK(BM_FrameWithoutTouch)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
