// Sounds in steady play: the sandbox room loaded as the program loads it (muted, headless), its
// red block dragged to and fro by a scripted finger, each drag playing the grab and the drop
// sound through the audio player's pooled sources. One iteration is one whole drag: the
// touch-down frame, the frames of the move, the release frame and the frames of the fall. After
// the first drags (which clone the sources and size the reused tables) it must allocate
// nothing; the program counts every allocation made through operator new while it runs.
//   cmake --preset release && cmake --build build/release --target audio_bench
//   build/release/bench/audio_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/Display.h"
#include "app/Options.h"
#include "app/StartupScenes.h"
#include "app/Startup.h"
#include "bench/AllocationCounter.h"
#include "core/audio/AudioPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMoveFrames = 20;
constexpr int kFallFrames = 60;
constexpr int kFramesPerDrag = 1 + kMoveFrames + 1 + kFallFrames;

SceneObject* FindInScenes(World& world, const std::string& root, const std::string& rest) {
    for (const auto& scene : world.LoadedScenes())
        for (const auto& object : scene->Roots())
            if (object->Name() == root) return object->Find(rest);
    return nullptr;
}

struct DragSession {
    World world;
    ScriptedTouches* touches = nullptr;
    SceneObject* block = nullptr;
    // Allocations by the kind of frame they came in.
    long long down = 0, move = 0, up = 0, fall = 0;
    int sounds = 0;  // drags whose grab and drop were both heard
    float direction = 1;

    explicit DragSession(bool draw) {
        Log::SetConsoleLevel(LogLevel::Error);
        Screen::SetSize(2048, 1536);
        App::Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        App::PrepareWorld(world, options);
        if (draw) App::Display::Open(world, options);
        touches = &TouchInput::Of(world).UseScriptedTouches();
        world.LoadScene(App::kSandboxScene);
        for (int i = 0; i < 120; ++i) world.Step(kFrame);  // the room has loaded and settled
        block = FindInScenes(world, "Toys", "RedBlock");
    }

    Vec2 BlockOnScreen() const {
        const Bounds bounds = block->GetComponent<Collider>()->GetBounds();
        const Vec3 s = Camera::Main()->WorldToScreenPoint(bounds.center);
        return {s.x, s.y};
    }

    // Counts what one stretch of frames allocates into `into`.
    template <class F>
    void Counted(long long& into, F&& frames) {
        const long long before = BenchAllocations::count.load();
        frames();
        into += BenchAllocations::count.load() - before;
    }

    void Drag() {
        auto* player = Core::AudioPlayer::Instance();
        bool grabbed = false, dropped = false;
        touches->Down(0, BlockOnScreen());
        Counted(down, [&] { world.Step(kFrame); });
        grabbed = player && player->PendingSoundCount() > 0;
        Counted(move, [&] {
            for (int i = 0; i < kMoveFrames; ++i) {
                touches->MoveBy(0, {direction * 12.0f, 0});
                world.Step(kFrame);
            }
        });
        touches->Up(0);
        const size_t pendingBefore = player ? player->PendingSoundCount() : 0;
        Counted(up, [&] { world.Step(kFrame); });
        dropped = player && player->PendingSoundCount() > pendingBefore;
        Counted(fall, [&] {
            for (int i = 0; i < kFallFrames; ++i) world.Step(kFrame);
        });
        if (grabbed && dropped) ++sounds;
        direction = -direction;
    }
};

void RunDrags(benchmark::State& state, bool draw) {
    BenchAllocations::counting = true;  // a run before this one left it off
    DragSession session(draw);
    if (!session.block || !Core::AudioPlayer::Instance()) {
        state.SkipWithError("the sandbox has no red block or no audio player");
        return;
    }
    // The first drags clone the sources and size the tables; the first touch-down's cost is shown.
    session.Drag();
    const long long firstDown = session.down;
    for (int i = 0; i < 2; ++i) session.Drag();
    session.down = session.move = session.up = session.fall = 0;
    session.sounds = 0;
    BenchAllocations::count = 0;
    BenchAllocations::counting = true;
    long long drags = 0;
    for (auto _ : state) {
        session.Drag();
        ++drags;
    }
    BenchAllocations::counting = false;
    const long long total = BenchAllocations::count.load();
    const double frames = static_cast<double>(drags) * kFramesPerDrag;
    state.counters["allocs_per_frame"] = static_cast<double>(total) / frames;
    state.counters["allocs_down"] = benchmark::Counter(static_cast<double>(session.down), benchmark::Counter::kAvgIterations);
    state.counters["allocs_move"] = benchmark::Counter(static_cast<double>(session.move), benchmark::Counter::kAvgIterations);
    state.counters["allocs_up"] = benchmark::Counter(static_cast<double>(session.up), benchmark::Counter::kAvgIterations);
    state.counters["allocs_fall"] = benchmark::Counter(static_cast<double>(session.fall), benchmark::Counter::kAvgIterations);
    state.counters["first_down_allocs"] = static_cast<double>(firstDown);
    state.counters["sources"] = Core::AudioPlayer::Instance()->ClonedSourceCount();
    // The error hides the counters, so it carries the figures itself.
    static std::string error;
    if (session.sounds != drags) {
        state.SkipWithError("a drag was not heard: no grab or no drop sound");
    } else if (total != 0) {
        error = "steady dragging with sounds allocated " + std::to_string(total / drags) + " times a drag (down " +
                std::to_string(session.down / drags) + ", move " + std::to_string(session.move / drags) + ", up " +
                std::to_string(session.up / drags) + ", fall " + std::to_string(session.fall / drags) + ")";
        state.SkipWithError(error.c_str());
    }
    Screen::ResetSize();
}

void BM_DragWithSoundsLogicOnly(benchmark::State& state) { RunDrags(state, false); }
void BM_DragWithSoundsDrawn(benchmark::State& state) { RunDrags(state, true); }

BENCHMARK(BM_DragWithSoundsLogicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragWithSoundsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
