// The map train's steady frames: the train following a long start piece with its two carriages
// and couplings and the view on it, on the map of content/scenes/Map.json. Shows what a frame of
// the map costs and that it allocates nothing.
//   cmake --preset release && cmake --build build/release --target map_train_bench
//   build/release/bench/map_train_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/TopWorld.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Json.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;
using namespace Orvel::Game;

constexpr float kFrame = 1.0f / 60.0f;

Json& Child(Json& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["name"].get_ref<const std::string&>() == name) return list[i];
    throw std::runtime_error("no " + name);
}

// The map with its start piece drawn out far to the right, so the train runs on for the whole
// measurement.
std::string MapText() {
    std::string text, error;
    SceneFile::ReadText(std::string(ORVEL_SOURCE_DIR) + "/content/scenes/Map.json", text, error);
    Json d = Json::parse(text);
    Json& map = Child(Child(d["objects"], "TopWorld")["children"], "Map");
    Json& start = Child(Child(map["children"], "Tracks")["children"], "Start");
    Json& components = start["components"];
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]["type"] == "EdgeCollider")
            components[i]["fields"]["points"] = Json::array({Json::array({-26, -16}), Json::array({9000, -16})});
    return d.dump();
}

void BM_MapTrainFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Screen::SetSize(2048, 1536);
    World world;
    World::CurrentScope current(world);
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>();
    auto& rig = cameraObject.AddComponent<CameraRig>();
    auto focusObject = world.CreateDetached("CameraFocus");
    auto& focus = focusObject->AddComponent<CameraFocusSystem>();
    focus.virtualCamera = &rig;
    focus.handle = &focusObject->CreateChild("Handle").GetTransform();
    world.Attach(std::move(focusObject));
    std::vector<std::string> errors;
    LoadSceneText(world, MapText(), "Map.json", nullptr, &errors);
    auto* top = Core::SystemManager::Get<TopWorld>(false);
    if (!errors.empty() || !top) {
        state.SkipWithError("the map did not load");
        return;
    }
    top->Show(true, true);
    for (int i = 0; i < 600; ++i) world.Step(kFrame);  // up to speed, the view settled
    const Transform& head = top->train->GetTransform();
    const float startX = head.Position().x;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) world.Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(BenchAllocations::count.load() - before) / frames;
    state.counters["units_per_frame"] = (head.Position().x - startX) / frames;
}

}  // namespace

BENCHMARK(BM_MapTrainFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
