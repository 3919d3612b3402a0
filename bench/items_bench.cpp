// The sandbox room with its six figures holding the room's holdable toys: the cost of a steady
// frame and that it allocates nothing; and the drop search for a toy let go beside a figure (the
// nearest-figure fallback over the room's six), which allocates nothing once its buffer is sized.
//   cmake --preset release && cmake --build build/release --target items_bench
//   build/release/bench/items_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/items/DropManager.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/physics/PhysicsObject.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;

struct Room {
    World world;
    std::vector<Core::Character*> figures;
    std::vector<Core::ItemHoldable*> items;
    bool ok = false;

    Room() {
        Log::SetConsoleLevel(LogLevel::Error);
        App::Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        App::PrepareWorld(world, options);
        world.LoadScene(App::kSandboxScene);
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
        for (const auto& scene : world.LoadedScenes())
            for (const auto& root : scene->Roots()) {
                if (root->Name() == "Characters") root->GetComponentsInChildren<Core::Character>(figures);
                if (root->Name() == "Toys") root->GetComponentsInChildren<Core::ItemHoldable>(items);
            }
        ok = figures.size() == 6 && items.size() == 4;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
};

void BM_RoomWithFiguresHoldingToys(benchmark::State& state) {
    Room room;
    if (!room.ok) return state.SkipWithError("the room's six figures and four holdable toys");
    World::CurrentScope scope(room.world);
    // One toy for each of four figures, handed over as a release over them would.
    for (size_t i = 0; i < room.items.size(); ++i) {
        auto& hands = *room.figures[i]->GetObject().GetComponent<Core::ItemHoldableDropTarget>();
        hands.HandleDrop(room.items[i]->GetObject(), *room.items[i]);
    }
    room.Step(120);  // attached, arms posed, every clip bound
    int held = 0;
    for (Core::ItemHoldable* item : room.items) held += item->dropTarget() != nullptr;
    if (held != 4) return state.SkipWithError("every toy in a hand");
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) room.world.Step(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
}

void BM_DropSearchBesideAFigure(benchmark::State& state) {
    Room room;
    if (!room.ok) return state.SkipWithError("the room's six figures and four holdable toys");
    World::CurrentScope scope(room.world);
    Core::ItemHoldable& teddy = *room.items[1];
    const Core::Character& cat = *room.figures.back();
    // Beside the cat, its collider overlapping the cat's: no hit, the fallback finds the hands.
    const Vec3 at = cat.GetTransform().Position();
    teddy.physicsObject()->MoveToPosition({at.x + 0.7f, at.y, 0});
    room.Step(10);
    if (!Core::DropManager::FindTarget<Core::EHand>(teddy.GetObject(), teddy))
        return state.SkipWithError("the cat's hands are found");
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) benchmark::DoNotOptimize(Core::DropManager::FindTarget<Core::EHand>(teddy.GetObject(), teddy));
    state.counters["allocs_per_search"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_RoomWithFiguresHoldingToys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropSearchBesideAFigure)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
