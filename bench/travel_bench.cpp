// The travel's steady frames: the side-view train riding a long tunnel (the fades over), and
// running out of a place along a long rail (past its start-up stretch), on the game's rail machine
// and the test line of content/test/scenes/TravelLine.json with the train's parts the game has.
// Shows what a frame of travel costs and that it allocates nothing.
//   cmake --preset release && cmake --build build/release --target travel_bench
//   build/release/bench/travel_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "core/foundation/ISystem.h"
#include "core/foundation/SystemManager.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TravelManager.h"
#include "game/travel/TravelRailMachine.h"
#include "game/travel/TravelTopWorld.h"
#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Json.h"
#include "platform/data/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace {

using namespace Orvel;
using namespace Orvel::Game;

constexpr float kFrame = 1.0f / 60.0f;

// The map, shown and hidden and nothing more.
class BenchTopWorld : public Component, public Core::ISystem, public ITravelTopWorld {
public:
    void Show(bool, bool) override {}
    void DisconnectCameraFromTrain() override {}
    void OnCreate() override { Core::SystemManager::AddAs<ITravelTopWorld>(this); }
    void OnDestroy() override { Core::SystemManager::RemoveAs<ITravelTopWorld>(this); }
};
ORVEL_REGISTER_COMPONENT(BenchTopWorld) {}

Json& Child(Json& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["name"].get_ref<const std::string&>() == name) return list[i];
    throw std::runtime_error("no " + name);
}

// The line with the game's rail machine on rails of the rail layer, a long tunnel and a long
// market rail; what only the tests stand in for is left out.
std::string LineText() {
    std::string text, error;
    SceneFile::ReadText(std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/TravelLine.json", text, error);
    Json d = Json::parse(text);
    Json& roots = d["objects"];
    Child(roots, "TopWorld")["components"] = Json::array({Json{{"type", "BenchTopWorld"}}});
    Json& train = Child(roots, "Train");
    train["components"] = Json::array(
        {Json{{"type", "RailMachine"}, {"fields", Json{{"focusNode", "Train/Focus"}, {"visualRoot", "Train/Visual"}}}}});
    train["children"].push_back(Json{{"name", "Visual"}});
    Json& places = Child(roots, "Places")["children"];
    Json& market = Child(places, "Market");
    Json kept = Json::array();
    for (size_t i = 0; i < market["components"].size(); ++i) {
        Json& c = market["components"][i];
        const std::string& type = c["type"].get_ref<const std::string&>();
        if (type == "Destination") c["fields"]["switch"] = nullptr;
        if (type != "StandInTrainFiller") kept.push_back(c);
    }
    market["components"] = kept;
    Child(market["children"], "Lever")["components"] = Json::array();
    Child(market["children"], "Stall")["components"] = Json::array();
    Json& rail = Child(market["children"], "Rail");
    rail["layer"] = 16;
    rail["components"][0]["fields"]["points"] = Json::array({Json::array({-16, 0}), Json::array({9000, 0})});
    Child(Child(places, "Intro")["children"], "Rail")["layer"] = 16;
    Json& tunnels = Child(Child(roots, "Travel")["children"], "Tunnels")["children"];
    Json& in = Child(tunnels, "In");
    Child(in["children"], "End")["transform"]["position"] = Json::array({8900, 0, 0});
    Json& inRail = Child(in["children"], "Rail");
    inRail["layer"] = 16;
    inRail["components"][0]["fields"]["points"] = Json::array({Json::array({99, 0}), Json::array({9000, 0})});
    Child(Child(tunnels, "Out")["children"], "Rail")["layer"] = 16;
    return d.dump();
}

struct Line {
    World world;
    DestinationManager* manager = nullptr;
    TravelManager* travel = nullptr;
    Destination* market = nullptr;
    bool ok = false;

    Line() {
        Log::SetConsoleLevel(LogLevel::Error);
        Screen::SetSize(2048, 1536);
        World::CurrentScope current(world);
        std::vector<std::string> errors;
        LoadSceneText(world, LineText(), "TravelLine.json", nullptr, &errors);
        manager = Core::SystemManager::Get<DestinationManager>(false);
        travel = Core::SystemManager::Get<TravelManager>(false);
        ok = errors.empty() && manager && travel;
        for (int i = 0; i < 90; ++i) world.Step(kFrame);  // the intro is entered
        market = manager ? manager->GetDestination(EDestination::Market) : nullptr;
        ok = ok && market;
    }
};

// Steps the measured frames; says how far the train went per frame, so a stalled train shows.
void Measure(benchmark::State& state, Line& line) {
    ITravelRailMachine* machine = Core::SystemManager::Get<ITravelRailMachine>(false);
    const float startX = machine->GetPosition().x;
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) line.world.Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(BenchAllocations::count.load() - before) / frames;
    state.counters["units_per_frame"] = (machine->GetPosition().x - startX) / frames;
    if (!machine->IsTraveling()) state.SkipWithError("the train stopped while measured");
}

// Frames of the train riding the tunnel into the market, the fades long over.
void BM_TunnelRideFrame(benchmark::State& state) {
    Line line;
    if (!line.ok) {
        state.SkipWithError("the line did not load");
        return;
    }
    line.manager->Travel(EDestination::Market);
    for (int i = 0; i < 240; ++i) line.world.Step(kFrame);
    Measure(state, line);
}

// Frames of the train running out of the market along its rail, past the start-up stretch.
void BM_DepartureRunFrame(benchmark::State& state) {
    Line line;
    if (!line.ok) {
        state.SkipWithError("the line did not load");
        return;
    }
    // Into the market the quick way: switched on with the train at its stop.
    line.market->Enter(true);
    line.market->OnTrainStopped();
    line.travel->TravelFromDestination(*line.market, 0, 0, {}, [](Destination&) {});
    for (int i = 0; i < 240; ++i) line.world.Step(kFrame);
    Measure(state, line);
}

}  // namespace

// A fixed number of frames: the rails are long, not endless.
BENCHMARK(BM_TunnelRideFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_DepartureRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
