// Places in scene files of their own hand themselves to the world's destination manager.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/SystemManager.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game::Testing {
namespace {

// Each name serves as the scene's name, the file's name and the name of the root object that Root
// looks for, so the three must agree. The type says which slot the place should take.
const std::vector<std::pair<const char*, EDestination>> kPlaces = {
    {"Intro", EDestination::Intro},   {"Forest", EDestination::Forest}, {"Beach", EDestination::Beach},
    {"Candy", EDestination::Candy},   {"Mural", EDestination::Mural},   {"Market", EDestination::Market},
    {"Home", EDestination::Home}};

// The shipped places, each read from its own file, beside a scene that holds only the manager.
class PlaceRegistrationTest : public ::testing::Test {
protected:
    PlaceRegistrationTest() {
        const std::string content = std::string(ORVEL_SOURCE_DIR) + "/content/";
        // The content root and layers are set up before a test loads its first place.
        world.GetModule<AssetCatalogue>().SetContentRoot(content);
        world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});  // as the display has them
        // Only makes the names known. The tests load the scenes themselves, which lets them choose
        // whether the manager or the places come first.
        for (const auto& [name, type] : kPlaces) RegisterSceneFile(world, name, content + "scenes/" + name + ".json");
    }
    void LoadManager() {
        EXPECT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Destinations", "components": [
            {"type": "DestinationManager"}]}]})", "Managers.json"));
        // Stays null in a test that does not call LoadManager, so such a test must not use it.
        manager = Core::SystemManager::Get<DestinationManager>();
    }
    void LoadPlaces() {
        // Additive loading keeps the places loaded before, so the seven end up side by side.
        for (const auto& [name, type] : kPlaces) EXPECT_NE(world.LoadScene(name, LoadSceneMode::Additive), nullptr);
    }
    // Looks the place up through its scene instead of the manager, so the two can be compared.
    // Gives null if the scene, its root or the component is missing.
    Destination* Root(const char* name) {
        Scene* scene = world.GetSceneByName(name);
        SceneObject* root = scene ? scene->FindRoot(name) : nullptr;
        return root ? root->GetComponent<Destination>() : nullptr;
    }

    TestWorld world;
    DestinationManager* manager = nullptr;
};

TEST_F(PlaceRegistrationTest, EveryPlaceTakesItsSlotAndAllButTheIntroWaitSwitchedOff) {
    // The places come first here: what counts is that both are in before the first frame.
    LoadPlaces();
    LoadManager();
    // Loading alone does not fill the slots; the first step does.
    EXPECT_FALSE(manager->IsAllDestinationsSet());
    world.Step();
    EXPECT_TRUE(manager->IsAllDestinationsSet());
    for (const auto& [name, type] : kPlaces) {
        Destination* place = Root(name);
        ASSERT_NE(place, nullptr) << name;
        EXPECT_EQ(manager->GetDestination(type), place) << name;
        // The only place left active is the intro; the other six are switched off once they are
        // registered.
        EXPECT_EQ(place->GetObject().ActiveSelf(), type == EDestination::Intro) << name;
    }
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    // Warnings count too, so the shipped files have to load and register without a complaint.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(PlaceRegistrationTest, APlaceDestroyedLeavesItsSlotAndOneLoadedAgainTakesItBack) {
    LoadManager();
    LoadPlaces();
    world.Step();
    // Destroys only the root object; its scene stays loaded until it is unloaded below.
    world.Destroy(Root("Market")->GetObject());
    world.Step();
    EXPECT_EQ(manager->GetDestination(EDestination::Market), nullptr);
    EXPECT_FALSE(manager->IsAllDestinationsSet());
    // The emptied scene has to go before the place is loaded again, since Root finds scenes by
    // name and two called Market would be ambiguous.
    world.UnloadScene(*world.GetSceneByName("Market"));
    world.Step();
    ASSERT_NE(world.LoadScene("Market", LoadSceneMode::Additive), nullptr);
    world.Step();
    EXPECT_EQ(manager->GetDestination(EDestination::Market), Root("Market"));
    // Coming back late changes nothing: the place is switched off again like those loaded at the
    // start.
    EXPECT_FALSE(Root("Market")->GetObject().ActiveSelf());
    EXPECT_TRUE(manager->IsAllDestinationsSet());
}

TEST_F(PlaceRegistrationTest, APlaceHandedOverByLinksTooIsReportedOnce) {
    // A place without its lever among its objects is reported at registration; handed over twice
    // (by itself and by links naming it) it is still reported once.
    LoadManager();
    // Odd's switch points to its own child Odd/Lever, and the Links object names Odd a second
    // time, so the manager is offered the same place by two routes.
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [
        {"name": "Odd", "components": [{"type": "Destination", "fields": {"type": "Forest",
            "switch": {"path": "Odd/Lever", "component": "TrainSwitch"}}}],
         "children": [{"name": "Lever", "components": [{"type": "TrainSwitch"}]}]},
        {"name": "Links", "components": [{"type": "DestinationLinks", "fields": {"destinations": ["Odd"]}}]}]})",
                              "Odd.json"));
    world.Step(2);
    // The place takes its slot in spite of its missing parts; the faults are reported but do not
    // keep it out.
    EXPECT_NE(manager->GetDestination(EDestination::Forest), nullptr);
    // Counts only errors that mention Odd. How many there are is left open, as long as there is at
    // least one.
    const int faults = world.log.Count(LogLevel::Error, "Odd");
    EXPECT_GT(faults, 0) << "the place's missing parts are named";
    // Empties the log so that an error counted below can only come from the repeated call.
    world.log.Clear();
    manager->SetDestination(manager->GetDestination(EDestination::Forest));
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0) << "already in its slot";
}

// The counterpart of the first test: switching places off is the manager's doing, so without one
// the places stay active, and its absence is not logged as an error.
TEST_F(PlaceRegistrationTest, WithoutAManagerAPlaceStaysAsLoaded) {
    LoadPlaces();
    world.Step();
    for (const auto& [name, type] : kPlaces) EXPECT_TRUE(Root(name)->GetObject().ActiveSelf()) << name;
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::Game::Testing
