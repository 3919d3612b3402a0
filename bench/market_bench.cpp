// A busy place as the program runs it: the whole game started, the train brought into the Market,
// the six figures out at their spots, the mixer corner's toys there, and 150 fruit props from its
// stall dropped over the room's floor. A steady frame's logic alone (with its allocations) and the
// same frame drawn by the software renderer at the 2048 x 1536 reference size.
//   cmake --preset release && cmake --build build/release --target market_bench
//   build/release/bench/market_bench
// Goal: logic at most 0.5 ms a frame and no allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Display.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "app/StartupScenes.h"
#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/IntroState.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TopWorld.h"
#include "platform/camera/Screen.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProps = 150;

struct Busy {
    int props = 0;    // the props still in the room once settled
    int figures = 0;  // the figures out of the train
};

// False when the market could not be reached.
bool BusyMarket(World& world, bool draw, Busy& busy) {
    Log::SetConsoleLevel(LogLevel::Error);
    App::Options options;
    options.headless = true;
    options.mute = true;
    options.skipIntro = true;
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    options.settingsPath = "/tmp/orvel-market-bench-settings.json";
    App::PrepareWorld(world, options);
    App::Display::Open(world, options);
    if (!draw) world.GetModule<Renderer>().SetBackend(nullptr);
    Screen::SetSize(2048, 1536);
    world.LoadScene(App::kStartupScene);
    auto* destinations = Core::SystemManager::Get<Game::DestinationManager>();
    auto* top = Core::SystemManager::Get<Game::TopWorld>();
    for (int i = 0; i < 60 * 90 && !(top->world && top->world->ActiveSelf() && Core::IntroState::IsDone()); ++i)
        world.Step(kFrame);
    destinations->Travel(Game::EDestination::Market);
    for (int i = 0; i < 60 * 60 && !destinations->isAtDestination(); ++i) world.Step(kFrame);
    Game::Destination* market = destinations->GetCurrentDestination();
    if (!destinations->isAtDestination() || !market || market->GetDestinationType() != Game::EDestination::Market)
        return false;
    SceneObject& place = market->GetObject();
    SceneObject* fruits = place.Find("MixerCorner/FruitTemplates");
    if (!fruits || fruits->Children().empty()) return false;
    std::vector<Ref<SceneObject>> props;
    for (int i = 0; i < kProps; ++i) {
        const SceneObject& fruit = *fruits->Children()[static_cast<size_t>(i) % fruits->Children().size()];
        SceneObject& prop = Instantiate(fruit, Vec3{Random::Range(-9.0f, 29.0f), Random::Range(1.0f, 6.0f), 0}, 0, &place);
        prop.SetActive(true);
        props.emplace_back(&prop);
    }
    for (int i = 0; i < 60 * 8; ++i) world.Step(kFrame);  // the props fall and come to rest
    const Bounds area = market->GetAreaBounds();
    for (const Ref<SceneObject>& prop : props)
        if (const SceneObject* p = prop.Get(); p && p->ActiveInHierarchy() && area.Contains(p->GetTransform().Position().xy()))
            ++busy.props;
    Core::CharacterManager::GetAllCharacters<Core::Character>([&](Core::Character* c) {
        if (c && area.Contains(c->GetTransform().Position().xy())) ++busy.figures;
    });
    return true;
}

void RunMarket(benchmark::State& state, bool draw) {
    World world;
    Busy busy;
    if (!BusyMarket(world, draw, busy)) {
        state.SkipWithError("the train did not reach the market");
        return;
    }
    BenchAllocations::counting = true;
    const long long before = BenchAllocations::count.load();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    state.counters["props"] = busy.props;
    state.counters["figures"] = busy.figures;
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(frames);
}

void BM_MarketFrameLogicOnly(benchmark::State& state) { RunMarket(state, false); }
void BM_MarketFrameDrawn(benchmark::State& state) { RunMarket(state, true); }

BENCHMARK(BM_MarketFrameLogicOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarketFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
