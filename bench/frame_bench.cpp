// The cost of a frame for scenes of many objects of which only a few do anything per frame:
// idle components must cost nothing, so the two sizes below should take about the same time.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

struct Idle : Component {};
struct Marker : Component {
    int value = 0;
};
struct Spinner : Component {
    float speed = 30;
    void OnUpdate() override {
        Transform& t = GetTransform();
        t.SetLocalRotation(t.LocalRotation() + speed * Time::DeltaTime());
    }
};

// objects × 3 components; the first `busy` objects also spin, every one of them carries two idle parts.
void BuildRoom(World& world, int objects, int busy) {
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = world.CreateObject("o");
        o.AddComponent<Idle>();
        o.AddComponent<Marker>();
        if (i < busy) o.AddComponent<Spinner>();
        else o.AddComponent<Idle>();
    }
}

void BM_Frame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    BuildRoom(world, static_cast<int>(state.range(0)), 100);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["updating"] = static_cast<double>(world.UpdateListSize());
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
