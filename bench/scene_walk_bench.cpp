// Switching a subtree off and on walks a snapshot of it, and the static calls of the play logic
// look up the running world's services: both must allocate nothing once settled, and a service
// look-up must cost about as little as a pointer chase.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "core/foundation/RoutineRunner.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

struct Lamp : Component {
    int switches = 0;
    void OnEnable() override { ++switches; }
    void OnDisable() override { ++switches; }
};

// A root with `children` children of two levels, each with a lamp.
SceneObject& BuildTree(World& world, int children) {
    SceneObject& root = world.CreateObject("root");
    for (int i = 0; i < children; ++i) {
        SceneObject& child = root.CreateChild("child");
        child.AddComponent<Lamp>();
        child.CreateChild("grandchild").AddComponent<Lamp>();
    }
    return root;
}

void BM_SwitchSubtreeOffAndOn(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    SceneObject& root = BuildTree(world, static_cast<int>(state.range(0)));
    root.SetActive(false);
    root.SetActive(true);
    BenchAllocations::count = 0;
    for (auto _ : state) {
        root.SetActive(false);
        root.SetActive(true);
    }
    state.counters["objects"] = static_cast<double>(2 * state.range(0) + 1);
    state.counters["allocations/iteration"] =
        static_cast<double>(BenchAllocations::count.load()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SwitchSubtreeOffAndOn)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StaticServiceLookups(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    world.CreateObject("runner").AddComponent<Core::RoutineRunner>();
    world.CreateObject("camera").AddComponent<Camera>();
    world.CreateObject("input").AddComponent<Core::InputManager>();
    world.Step(1.0f / 60);
    BenchAllocations::count = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Core::SystemManager::Get<Core::RoutineRunner>());
        benchmark::DoNotOptimize(Camera::Main());
        benchmark::DoNotOptimize(Core::InputManager::Instance());
        benchmark::DoNotOptimize(Layers::NameToLayer("Ground"));
    }
    state.counters["allocations/iteration"] =
        static_cast<double>(BenchAllocations::count.load()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StaticServiceLookups)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
