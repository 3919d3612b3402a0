// Sprite switching on a busy play place: six figures with a switcher of resolver controls over
// twenty parts each, six with the queued switcher, and a masked container holding five toys.
// At rest a frame must cost the switchers nothing but their resumed routines and allocate
// nothing ("allocs/frame"); a figure taking and putting back a hand group each frame shows what
// a change costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "core/sprites/SpriteMaskAuto.h"
#include "core/sprites/SpriteSwitcher.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/render/Texture.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;
using Orvel::Core::SpriteMaskAuto;
using Orvel::Core::SpriteSwitcher;
using Orvel::Core::SpriteSwitcher2;

// kFigures applies to each kind of switcher, so the place has 12 figures and 12 x 20 = 240
// resolver parts.
constexpr int kFigures = 6;
constexpr int kParts = 20;
constexpr int kToys = 5;

// Both labels sit in one category, and the images differ in width (8 and 16), so a switch changes
// the sprite's size as well as its texture.
std::shared_ptr<SpriteLibraryAsset> Library() {
    auto library = std::make_shared<SpriteLibraryAsset>();
    library->Add("Part", "Wolf_Part_Side", Sprite::FromTexture(Texture::FromImage(Image(8, 8))));
    library->Add("Part", "Wolf_Part_Hold", Sprite::FromTexture(Texture::FromImage(Image(16, 8))));
    return library;
}

// Every figure's parts share the one library passed in. The library is assigned before the label
// is chosen, since the label names an entry in it.
void Parts(SceneObject& figure, const std::shared_ptr<SpriteLibraryAsset>& library) {
    for (int n = 0; n < kParts; ++n) {
        SceneObject& part = figure.CreateChild("Part" + std::to_string(n));
        part.AddComponent<SpriteRenderer>();
        auto& resolver = part.AddComponent<SpriteResolver>();
        resolver.library = Asset<SpriteLibraryAsset>("parts", library);
        resolver.SetCategoryAndLabel("Part", "Wolf_Part_Side");
    }
}

void BuildPlace(World& world) {
    auto library = Library();
    for (int f = 0; f < kFigures; ++f) {
        SceneObject& figure = world.CreateObject("Figure" + std::to_string(f));
        Parts(figure, library);
        auto& switcher = figure.AddComponent<SpriteSwitcher2>();
        // The control names must match the children made by Parts, which are numbered from Part0.
        // Taking the group concerns two of a figure's twenty parts.
        switcher.groupsArray = {{"Hold", 200, {{"Part0", "Hold", false}, {"Part1", "Hold", false}}}};
    }
    for (int f = 0; f < kFigures; ++f) {
        SceneObject& figure = world.CreateObject("Queued" + std::to_string(f));
        Parts(figure, library);
        auto& switcher = figure.AddComponent<SpriteSwitcher>();
        SpriteSwitcher::Group hold;
        hold.identifier = "Hold";
        hold.contents = {{"Part0", "Hold", false, false, {}, {}}};
        switcher.groupsArray = {hold};
    }
    SceneObject& pot = world.CreateObject("Pot");
    SceneObject& inside = pot.CreateChild("Inside");
    for (int t = 0; t < kToys; ++t) inside.CreateChild("Toy" + std::to_string(t)).AddComponent<SpriteRenderer>();
    // The mask watches the Inside node rather than the toys themselves; the toys' renderers sit
    // one level below it.
    pot.AddComponent<SpriteMaskAuto>().monitorNodes = {Ref<Transform>(&inside.GetTransform())};
}

void Run(benchmark::State& state, bool switching) {
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    BuildPlace(world);
    // Ten frames run first so that start-up work is over before anything is counted.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    std::vector<SpriteSwitcher2*> switchers;
    // Only SpriteSwitcher2 figures are collected. The queued figures and the pot give null here,
    // so they are stepped in both benchmarks but never told to switch.
    for (const auto& root : world.ActiveScene()->Roots())
        if (auto* s = root->GetComponent<SpriteSwitcher2>()) switchers.push_back(s);
    // Reset only after the list is filled, so its growth is not counted. The counter is shared by
    // the whole program and would otherwise carry over what earlier runs allocated.
    BenchAllocations::count = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (switching)
            for (SpriteSwitcher2* s : switchers) {
                // Even frames add the group and odd frames remove it, so every measured frame
                // carries one change for each of the six figures: frame 0 adds, frame 1 removes,
                // frame 2 adds again. The step that follows is timed together with the change.
                if (frames % 2 == 0) s->AddControlUpdate("Hold");
                else s->RemoveControlUpdate("Hold");
            }
        world.Step(1.0f / 60);
        ++frames;
    }
    // The guard avoids dividing by zero if the loop never ran.
    state.counters["allocs/frame"] = frames ? double(BenchAllocations::count.load()) / double(frames) : 0.0;
}

// Both benchmarks build the same place and differ only in the flag, so the gap between their times
// is what the switching costs.
void BM_SpriteRigsAtRest(benchmark::State& state) { Run(state, false); }
void BM_SpriteRigsSwitchingHands(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_SpriteRigsAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteRigsSwitchingHands)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
