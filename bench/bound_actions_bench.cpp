// Calling actions bound in scene data: a callback list with actions wired in data is invoked, as
// a slider telling a meter its value each drag step does. Must allocate nothing; the program
// counts every allocation made through operator new while a measurement runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/foundation/CallbackListField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"
#include "bench/AllocationCounter.h"


namespace {

using namespace Orvel;

// Type names longer than a short string, as most of the project's are.
class BenchValueBroadcaster : public Component {
public:
    Core::CallbackList<float> onValue;
};
class BenchValueMeterOnAShelf : public Component {
public:
    float total = 0;
    int taps = 0;
    void Take(float value) { total += value; }
    void Tap() { ++taps; }
};

}  // namespace

ORVEL_REGISTER_COMPONENT(BenchValueBroadcaster) { type.Field("onValue", &BenchValueBroadcaster::onValue); }
ORVEL_REGISTER_COMPONENT(BenchValueMeterOnAShelf) {
    type.Operation("Take", &BenchValueMeterOnAShelf::Take).Operation("Tap", &BenchValueMeterOnAShelf::Tap);
}

namespace {

// One list with two actions: one given the list's value, one with none.
void BM_InvokeBoundActions(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    const bool loaded = LoadSceneText(world, R"({"objects": [
        {"name": "Slider", "components": [{"type": "BenchValueBroadcaster", "fields": {"onValue": [
            {"target": "Meter", "operation": "Take"}, {"target": "Meter", "operation": "Tap"}]}}]},
        {"name": "Meter", "components": [{"type": "BenchValueMeterOnAShelf"}]}]})",
                                      "bench.json");
    Scene* scene = world.ActiveScene();
    SceneObject* slider = scene ? scene->FindRoot("Slider") : nullptr;
    SceneObject* meter = scene ? scene->FindRoot("Meter") : nullptr;
    if (!loaded || !slider || !meter) {
        state.SkipWithError("the scene did not load");
        return;
    }
    auto& list = slider->GetComponent<BenchValueBroadcaster>()->onValue;
    auto& tally = *meter->GetComponent<BenchValueMeterOnAShelf>();
    list.Invoke(0.5f);
    BenchAllocations::count = 0;
    BenchAllocations::counting = true;
    for (auto _ : state) list.Invoke(0.5f);
    BenchAllocations::counting = false;
    if (tally.taps != static_cast<int>(state.iterations()) + 1) state.SkipWithError("not every action ran");
    const long long allocations = BenchAllocations::count.load();
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("invoking bound actions allocated");
}
BENCHMARK(BM_InvokeBoundActions)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();
