// The sound-event layer's hot path: eight train engines playing the content's TrainEngine event,
// each given new rpm and tunnel values every frame while the train bus fades to and fro, one
// iteration a frame. Once settled it must allocate nothing: setting a parameter, applying the
// curves, the bus fade reaching every event on it and the frame's end. Run on the silent backend
// (the muted program's) and on the real mixer rendering into memory (its filters included).
//   cmake --preset release && cmake --build build/release --target sound_events_bench
//   build/release/bench/sound_events_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEngines = 8;

void Run(benchmark::State& state, bool mixer) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    World::CurrentScope scope(world);
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    LoopbackAudioBackend* loopback = nullptr;
    if (mixer) {
        auto backend = LoopbackAudioBackend::Open();
        if (!backend) {
            state.SkipWithError("no loopback mixer");
            return;
        }
        loopback = backend.get();
        world.GetModule<AudioEngine>().UseBackend(std::move(backend));
    } else {
        world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>(false));
    }
    auto& bank = world.GetModule<SoundEventBank>();
    std::vector<SoundEventEmitter*> engines;
    std::vector<int> rpm;
    for (int i = 0; i < kEngines; ++i) {
        auto& e = world.CreateObject("Engine" + std::to_string(i)).AddComponent<SoundEventEmitter>();
        e.SetEvent("TrainEngine");
        e.Play();
        engines.push_back(&e);
        rpm.push_back(e.ParameterIndex("rpm"));
    }
    const SoundBusId train = bank.FindBus("bus:/train");
    auto frame = [&](int n) {
        for (int i = 0; i < kEngines; ++i) {
            SoundEventEmitter& e = *engines[size_t(i)];
            e.SetParameter(rpm[size_t(i)], float((n + i) % 100) / 100.0f);
            e.SetParameter("tunnel", float((n / 30 + i) % 2));  // by name too, as most callers do
        }
        if (n % 60 == 0) bank.Buses().FadeTo(train, (n / 60) % 2 ? 1.0f : 0.3f, 0.5f);
        if (loopback) loopback->ClearCaptured();
        world.Step(kFrame);
    };
    int n = 0;
    for (; n < 240; ++n) frame(n);
    // A frame renders 735 or, now and then, 736 sample frames: room for the longer one up front,
    // so the capture buffer of the test backend does not grow inside the count.
    if (loopback) loopback->Render(1024);
    const long long before = BenchAllocations::count;
    for (auto _ : state) frame(n++);
    state.counters["allocs_per_frame"] = double(BenchAllocations::count - before) / double(state.iterations());
}

void BM_SoundEventsSilent(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_SoundEventsSilent)->Unit(benchmark::kMicrosecond);

void BM_SoundEventsMixer(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_SoundEventsMixer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
