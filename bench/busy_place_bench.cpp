// A busy place: the Market as the program loads it, the train stopped there, its six figures
// standing in the room, 150 props (the Market's own fruit) over the floor band and the tables,
// the mixer mixing and one prop carried round and round by a scripted finger (the play input
// follows one finger). Measures a steady frame's step without a backend (allocations counted),
// the renderer's part of that step alone (its draw list), and the drawing of a frame by the
// software renderer at the 2048 x 1536 reference size: the logic is the first less the second.
//   cmake --preset release && cmake --build build/release --target busy_place_bench
//   build/release/bench/busy_place_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Display.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "bench/AllocationCounter.h"
#include "core/characters/Character.h"
#include "core/physics/PhysicsObject.h"
#include "game/toys/mixer/Mixer.h"
#include "game/travel/Destination.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/data/Template.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProps = 150;
constexpr int kIntoTheJug = 3;  // more fruit, taken by the mixer

// What the game's own scene gives a place: the view over the Market's mixer end, the input
// manager and the sound players.
constexpr const char* kPlaceServices = R"({ "objects": [
  { "name": "Main Camera", "transform": { "position": [20.5, 7.68, -10] },
    "components": [ { "type": "Camera", "fields": { "orthographicSize": 7.68 } } ] },
  { "name": "InputManager", "components": [ { "type": "InputManager", "fields": { "inputMask": ["Default", "Ground"] } } ] },
  { "name": "Audio", "components": [ { "type": "AudioPlayer", "fields": {
      "clips": ["GenericGrab", "GenericDrop", "CharacterGrab", "CharacterDrop", "CharacterPickupItem"],
      "source": { "path": "Audio/Template", "component": "AudioSource" } } } ],
    "children": [ { "name": "Template", "components": [ { "type": "AudioSource" } ] } ] },
  { "name": "FoodAudio", "components": [ { "type": "AudioFoodPlayer", "fields": {
      "drinkAudios": [ { "drink": "Default", "clips": ["food/Gulp1", "food/Gulp2", "food/Gulp3"] } ] } } ] }
] })";

constexpr const char* kFigures[] = {"Bird1", "Bird2", "Bird3", "Cat", "Pig", "Wolf"};

// The part of the room in view (the camera's width at the reference size) and the floor band.
constexpr float kViewLeft = 10.6f, kViewRight = 30.4f;
constexpr float kFloorLow = 0.6f, kFloorHigh = 5.2f;
// Table tops: the fruit stall's and the mixer counter's left end (the mixer stands on its right).
struct Span {
    float left, right, y;
};
constexpr Span kTables[] = {{16.6f, 20.4f, 6.05f}, {25.1f, 26.4f, 6.05f}};

struct BusyMarket {
    World world;
    ScriptedTouches* touches = nullptr;
    SceneObject* market = nullptr;
    Game::Mixer* mixer = nullptr;
    Ref<Core::PhysicsObject> dragged;
    Vec2 dragFrom;
    bool dragging = false;
    std::vector<Ref<Core::PhysicsObject>> pile;
    int figures = 0;
    int props = 0;
    int frame = 0;
    int dragSince = 0;
    std::string error;

    explicit BusyMarket(bool draw) {
        Log::SetConsoleLevel(LogLevel::Error);
        Screen::SetSize(2048, 1536);
        App::Options options;
        options.headless = true;
        options.mute = true;
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        if (!App::PrepareWorld(world, options).ready) {
            error = "the world could not be prepared";
            return;
        }
        if (draw)
            App::Display::Open(world, options);
        else
            world.GetModule<Renderer>().SetBackend(std::make_unique<NullRenderBackend>());
        touches = &TouchInput::Of(world).UseScriptedTouches();
        if (!world.LoadScene("Market")) {
            error = "no Market scene";
            return;
        }
        world.Step(kFrame);
        std::vector<std::string> errors;
        LoadSceneText(world, kPlaceServices, "place-services.json", nullptr, &errors);
        for (const auto& scene : world.LoadedScenes())
            if (SceneObject* root = scene->FindRoot("Market")) market = root;
        if (!errors.empty() || !market) {
            error = "the Market's services";
            return;
        }
        if (auto* place = market->GetComponent<Game::Destination>()) place->OnTrainStopped();
        for (int i = 0; i < 60; ++i) world.Step(kFrame);  // the fruit boxes fill their pockets

        AddFigures();
        AddProps();
        if (!error.empty()) return;
        StartTheMixer();
        if (!error.empty()) return;
        StartDrag();
        for (int i = 0; i < 120; ++i) Frame();  // everything has landed, every clip is bound, the finger holds on
    }

    // The finger lets go before the world goes: a prop still held when its scene is unloaded
    // would play its drop sound after the sound player has gone.
    ~BusyMarket() {
        if (!dragging) return;
        touches->Up(0);
        world.Step(kFrame);
    }

    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }

    void AddFigures() {
        auto& catalogue = world.GetModule<AssetCatalogue>();
        for (int i = 0; i < 6; ++i) {
            auto templ = catalogue.Get<Template>(kFigures[i], &error);
            if (!templ) return;
            const Vec3 at{12.0f + 2.6f * float(i), 1.2f + 0.5f * float(i % 3), 0};
            SceneObject& figure = Instantiate(*templ.Get(), at, 0, market);
            if (figure.GetComponent<Core::Character>()) ++figures;
        }
        if (figures != 6) error = "the six figures";
    }

    // Copies of the Market's own fruit, as the boxes hand them out: draggable, with shadows.
    void AddProps() {
        SceneObject* fruitTemplates = market->Find("MixerCorner/FruitTemplates");
        if (!fruitTemplates || fruitTemplates->Children().empty()) {
            error = "the Market's fruit";
            return;
        }
        std::vector<const SceneObject*> kinds;
        for (const auto& child : fruitTemplates->Children()) kinds.push_back(child.get());
        uint32_t seed = 11;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < kProps - 1 + kIntoTheJug; ++i) {
            Vec3 at;
            if (i % 5 == 0) {  // one in five on a table
                const Span& t = kTables[(i / 5) % 2];
                at = {t.left + (t.right - t.left) * next(), t.y, 0};
            } else {
                at = {kViewLeft + (kViewRight - kViewLeft) * next(), kFloorLow + (kFloorHigh - kFloorLow) * next(), 0};
            }
            SceneObject& prop = Instantiate(*kinds[size_t(i) % kinds.size()], at, 0, market);
            prop.SetActive(true);
            if (auto* p = prop.GetComponent<Core::PhysicsObject>()) {
                pile.emplace_back(p);
                ++props;
            }
        }
        // One more, where the finger goes down on it, in the open floor before the figures.
        SceneObject& prop = Instantiate(*kinds[0], {11.0f, 0.8f, 0}, 0, market);
        prop.SetActive(true);
        dragged = prop.GetComponent<Core::PhysicsObject>();
        ++props;
    }

    // A long mix, so that it goes on through every measured frame: a few fruit from the pile
    // into the jug, the switch pressed.
    void StartTheMixer() {
        SceneObject* m = market->Find("MixerCorner/Mixer");
        mixer = m ? m->GetComponent<Game::Mixer>() : nullptr;
        if (!mixer) {
            error = "no mixer";
            return;
        }
        mixer->mixDuration = 24 * 3600;  // a day of game time
        // Taken from the end of the pile, which lies on the floor: the mixer destroys what it takes.
        World::CurrentScope current(world);  // the lid's sound finds this world's player
        for (int i = 0; i < kIntoTheJug && !pile.empty(); ++i) {
            if (Core::PhysicsObject* item = pile.back().Get()) {
                mixer->Add(*item);
                --props;
            }
            pile.pop_back();
        }
        for (int i = 0; i < 90; ++i) Frame();  // the pieces fall into the jug
        const Collider* button = mixer->startButton ? mixer->startButton->GetComponent<Collider>() : nullptr;
        if (!button) {
            error = "no start switch";
            return;
        }
        const Vec3 p = button->GetBounds().center;
        touches->Down(0, ToScreen({p.x, p.y}));
        Frame();
        touches->Up(0);
        Frame();
        for (int i = 0; i < 60; ++i) Frame();
        if (mixer->phase() != Game::MixerPhase::Mixing) error = "the mixer does not mix";
    }

    // The finger goes down on its prop, once the switch has been pressed (the play input follows one finger).
    void StartDrag() {
        Core::PhysicsObject* prop = dragged.Get();
        if (!prop) {
            error = "no prop to drag";
            return;
        }
        const Collider* c = prop->GetObject().GetComponent<Collider>();
        const Vec3 p = c ? c->GetBounds().center : prop->GetTransform().Position();
        dragFrom = ToScreen({p.x, p.y});
        touches->Down(0, dragFrom);
        dragging = true;
        dragSince = frame;
    }

    // One frame: the finger carries its prop round a small loop, then the world steps.
    void Frame() {
        const float t = float(++frame - dragSince) * kFrame;
        if (dragging) touches->Move(0, dragFrom + Vec2{160.0f * std::sin(t * 2.0f), -120.0f * std::fabs(std::sin(t))});
        world.Step(kFrame);
    }

    bool Fails(benchmark::State& state) {
        if (error.empty() && mixer && mixer->phase() != Game::MixerPhase::Mixing) error = "the mix ended";
        if (error.empty() && (!dragged || !dragged->isRemoteControlled())) error = "the finger let go of its prop";
        if (error.empty()) return false;
        state.SkipWithError(error.c_str());
        return true;
    }
    void Report(benchmark::State& state) {
        state.counters["figures"] = figures;
        state.counters["props"] = props;
    }
};

// A whole step without a backend: input, the mixer, figures' animation, physics, the frame's
// routines and the renderer's draw list.
void BM_BusyMarketLogicPerFrame(benchmark::State& state) {
    BusyMarket m(false);
    if (m.Fails(state)) return;
    long long allocations = 0;
    long long allocatingFrames = 0;  // a store reaching a new high-water mark shows here, not as a steady cost
    for (auto _ : state) {
        const long long before = BenchAllocations::count.load(std::memory_order_relaxed);
        m.Frame();
        const long long made = BenchAllocations::count.load(std::memory_order_relaxed) - before;
        allocations += made;
        allocatingFrames += made > 0;
    }
    if (m.Fails(state)) return;
    m.Report(state);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["allocating_frames"] = double(allocatingFrames);
}

// The drawing alone: the logic of each frame is stepped outside the timing, then the frame is
// drawn: by the software renderer, or with no backend, which leaves what the renderer does every
// step (collecting, cutting into quads and sorting what is in view), also in the logic figure.
void RunDrawing(benchmark::State& state, bool software) {
    BusyMarket m(software);
    if (m.Fails(state)) return;
    Renderer& renderer = m.world.GetModule<Renderer>();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Frame();
        const long long before = BenchAllocations::count.load();
        state.ResumeTiming();
        renderer.DrawFrame();
        allocations += BenchAllocations::count.load() - before;
    }
    if (m.Fails(state)) return;
    m.Report(state);
    state.counters["sprites_drawn"] = renderer.LastStats().sprites;
    state.counters["batches"] = renderer.LastStats().batches;
    state.counters["allocs_per_draw"] = double(allocations) / double(state.iterations());
}

void BM_BusyMarketDrawingPerFrame(benchmark::State& state) { RunDrawing(state, true); }
void BM_BusyMarketDrawListPerFrame(benchmark::State& state) { RunDrawing(state, false); }

}  // namespace

BENCHMARK(BM_BusyMarketLogicPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyMarketDrawingPerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyMarketDrawListPerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
