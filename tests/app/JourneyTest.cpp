/*
 * Plays one full trip with a scripted finger: map, fork arrows, dark tunnel, Market, lever, second
 * tunnel, map again. The fixture's constructor sets the services up around the scenes already
 * loaded. Rider then adds figures to the train's seats, while Tap and StepUntil are what move the
 * world on in the test. The single test carries its state from leg to leg, so each block relies on
 * the one before it having ended as checked.
 */
#include <gtest/gtest.h>

#include "core/characters/CharacterContainer.h"
#include "core/content/Teleport.h"
#include "core/foundation/RoutineRunner.h"
#include "core/foundation/IntroState.h"
#include "core/physics/PhysicsRoom.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/PlusButton.h"
#include "game/travel/TopWorld.h"
#include "game/travel/TrackTopController.h"
#include "game/travel/TrainDarkness.h"
#include "game/travel/TrainSwitch.h"
#include "game/travel/TravelInTunnel.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/SideTrainFixture.h"

namespace Orvel::App {
namespace {

// A whole journey on the game's content: the map, the side-view train and the market, read as the
// program reads them (the fixture loads all three), with the travel and destination managers and one dark tunnel each way made
// here (the game's own travel scene brings them).
class JourneyTest : public Testing::SideTrainTest {
protected:
    JourneyTest() {
        travel = Core::SystemManager::Get<Game::TravelManager>();
        travel->toDestination = in;
        travel->fromDestination = out;
        // Roots are matched by name over the loaded scenes, and with no early exit a later match
        // would replace an earlier one. The test asserts that the link was filled before it uses
        // it.
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == "SideTrain") travel->sideViewTrain = o.get();
        // Built detached and attached only once both tunnels are set, so the component is complete
        // when it joins the world. The two lie at heights -60 and -90, which keeps their rails 30
        // apart.
        auto tunnelsObject = world.CreateDetached("Tunnels");
        auto& tunnels = tunnelsObject->AddComponent<Game::TravelInTunnel>();
        tunnels.tunnelEnter = Tunnel(*tunnelsObject, "Enter", -60);
        tunnels.tunnelLeave = Tunnel(*tunnelsObject, "Leave", -90);
        world.Attach(std::move(tunnelsObject));
        travel->tunnels.push_back({Game::EDestination::Market, &tunnels});
        world.CreateObject("RoutineRunner").AddComponent<Core::RoutineRunner>();
        // The shared effects' player, as the game's scenes have it.
        LoadSceneText(world, R"({"objects": [{"name": "Audio", "components": [{"type": "AudioPlayer", "fields": {
            "clips": ["Teleport"], "source": {"path": "Audio/Template", "component": "AudioSource"}}}],
            "children": [{"name": "Template", "components": [{"type": "AudioSource"}]}]}]})",
                      "audio.json");
        // Switched off before the manager gets it, so the place starts hidden and the ride has to
        // bring it up. The end of the test expects it hidden again.
        market->GetObject().SetActive(false);
        destinations = &world.CreateObject("Destinations").AddComponent<Game::DestinationManager>();
        destinations->SetDestination(market);
        // The plus button on a canvas, as the game's screen has it.
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& buttonObject = canvas.CreateChild("Plus");
        buttonObject.AddComponent<RectTransform>();
        auto& button = buttonObject.AddComponent<Button>();
        plus = &world.CreateObject("PlusButton").AddComponent<Game::PlusButton>();
        plus->button = &button;
        // This is static state, not a component of this world, so it is set before the first steps
        // run.
        Core::IntroState::SetDone(true);
        world.Step(2);
    }
    // A dark, straight tunnel at this height, 40 long.
    Game::Tunnel Tunnel(SceneObject& parent, const std::string& name, float y) {
        // The rail spans x 100 to 140, with the start node at 104 and the end node at 130, so the
        // ridden stretch is 26 long and rail is left over beyond both nodes. The root is switched
        // off before its children are made. The returned value refers to objects that belong to
        // `parent`, so it is of use only while that object lives.
        SceneObject& root = parent.CreateChild(name);
        root.SetActive(false);
        SceneObject& rail = root.CreateChild("Rail");
        // Taken from RailMachine's own constant, so the tunnel's rail stays on the machine's layer
        // if that number changes.
        rail.SetLayer(Game::RailMachine::kRailLayer);
        auto& edge = rail.AddComponent<EdgeCollider>();
        edge.SetPoints({{100, y}, {140, y}});
        SceneObject& start = root.CreateChild("Start");
        start.GetTransform().SetPosition({104, y + 0.35f, 0});
        SceneObject& end = root.CreateChild("End");
        end.GetTransform().SetPosition({130, y, 0});
        Game::Tunnel t;
        t.root = &root;
        t.track = &edge;
        t.startNode = &start.GetTransform();
        t.endNode = &end.GetTransform();
        t.speed = 12;
        t.darkness = true;
        return t;
    }
    // A figure from its template in a home container with its teleport, as the app's are, seated in
    // the train.
    Core::Character* Rider(const std::string& kind) {
        // Gives null when the template can't be had or holds no Character, which the test asserts
        // on before going further. The home gets its teleport and container while detached; the
        // teleport's target can only be set afterwards, as the figure is instantiated under the
        // attached home.
        std::string error;
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        if (!templ) return nullptr;
        auto homeObject = world.CreateDetached(kind + "Home");
        auto& teleport = homeObject->AddComponent<Core::Teleport>();
        homeObject->AddComponent<Core::CharacterContainer>();
        SceneObject& home = world.Attach(std::move(homeObject));
        auto* c = Instantiate(*templ.Get(), Vec3{0, 2, 0}, 0, &home).GetComponent<Core::Character>();
        if (!c) return nullptr;
        teleport.target = &c->GetObject();
        Core::SystemManager::Get<Game::TrainSeatsLink>()->GetSeats()->OccupyFreeSeat(*c);
        return c;
    }
    Vec2 ToScreen(Vec2 at) const {
        // Touches are given in screen coordinates, and the main camera moves with the train, so a
        // point has to be converted at the moment of the tap and not kept from earlier.
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    // At the middle of the target's collider.
    void Tap(SceneObject& target) {
        // A step follows the press and another the release, so the two fall in different frames
        // and a tap always costs two steps. A target without a collider is tapped at its own
        // position. The target must exist: callers dereference what Find returns.
        const Collider* collider = target.GetComponent<Collider>();
        const Vec2 at = collider ? collider->GetBounds().center.xy() : target.GetTransform().Position().xy();
        touches.Down(0, ToScreen(at));
        world.Step();
        touches.Up(0);
        world.Step();
    }
    template <class F>
    bool StepUntil(F&& condition, float seconds) {
        // Counts 60 steps to the second, so a limit of 20 allows 1200. The condition is tested
        // before each step, and a condition that already holds costs no step. It is called once
        // more for the return value, so it must bear being asked twice in the same frame.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) world.Step();
        return condition();
    }
    SceneObject* Find(const std::string& root, const std::string& rest) {
        // The first root with this name decides the result; a second root of the same name is not
        // searched.
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == root) return o->Find(rest);
        return nullptr;
    }

    // Initialised after the base class, which owns `world`, and before the constructor's body
    // runs.
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    Game::TravelManager* travel = nullptr;
    Game::DestinationManager* destinations = nullptr;
    Game::PlusButton* plus = nullptr;
};

TEST_F(JourneyTest, FromTheMapThroughADarkTunnelIntoTheMarketAndBackToTheMap) {
    ASSERT_TRUE(loaded);
    auto* top = Core::SystemManager::Get<Game::TopWorld>();
    auto* controller = Core::SystemManager::Get<Game::TrackTopController>();
    auto* darkness = machine->GetObject().GetComponent<Game::TrainDarkness>();
    ASSERT_NE(darkness, nullptr);
    SceneObject* sideTrain = travel->sideViewTrain.Get();
    ASSERT_NE(sideTrain, nullptr);
    Core::Character* cat = Rider("Cat");
    Core::Character* pig = Rider("Pig");
    ASSERT_TRUE(cat && pig);
    auto* seats = Core::SystemManager::Get<Game::TrainSeatsLink>()->GetSeats();
    world.Step(2);
    ASSERT_TRUE(seats->IsAnySeatTakenBy(cat->GetTransform()));
    // Counts tunnel entries over the whole test, so the total at the end also shows that the
    // second pull of the lever started no extra ride.
    int rides = 0;
    travel->onTunnelEnter.Add([&] { ++rides; });
    sideTrain->SetActive(false);  // the map is shown: the side train is away
    top->Show(true, true);
    world.Step();
    EXPECT_FALSE(plus->button->GetObject().ActiveSelf()) << "on the map";

    // The map: two forks, the child choosing the way to the market at each.
    ASSERT_TRUE(StepUntil([&] { return controller->IsChoosing(); }, 20));
    EXPECT_TRUE(engine->IsPlaying()) << "the map train drives the engine sound too";
    // The expected value maps the speed's share of the maximum onto 0.1 to 1: a minimum at half
    // the maximum would give 0.1 + 0.9 * 0.5 = 0.55.
    EXPECT_NEAR(engine->GetParameter("rpm"), 0.1f + 0.9f * top->train->minSpeed / top->train->maxSpeed, 1e-3f)
        << "braked for the fork";
    Tap(*Find("TopWorld", "Map/Tracks/South/Arrow"));
    // The wait below ends at once if the controller is still choosing, so the first choice must
    // have been taken by then; otherwise the second tap would come at the first fork.
    world.Step();
    ASSERT_TRUE(StepUntil([&] { return controller->IsChoosing(); }, 20));
    Tap(*Find("TopWorld", "Map/Tracks/ToMarket/Arrow"));
    bool wasDark = false;
    // Darkness has lifted again by the time the train arrives, so it is sampled inside the
    // condition, frame by frame, and the flag stays set once it was seen.
    ASSERT_TRUE(StepUntil(
        [&] {
            wasDark = wasDark || darkness->IsDark();
            return destinations->isAtDestination();
        },
        60))
        << "the market became ready";
    EXPECT_EQ(destinations->GetCurrentDestination(), market);
    world.Step();
    EXPECT_TRUE(plus->button->GetObject().ActiveSelf()) << "shown while the market is ready";
    EXPECT_TRUE(wasDark) << "the tunnel was dark";
    EXPECT_FALSE(darkness->IsDark());
    EXPECT_FALSE(top->world->ActiveSelf()) << "the map is away";
    EXPECT_TRUE(sideTrain->ActiveSelf());
    EXPECT_FALSE(Core::InputManager::GetIsLocked());
    EXPECT_NEAR(machine->GetPosition().x, market->GetTrainStop().x, 0.35f);
    EXPECT_TRUE(Core::SystemManager::Has<Core::PhysicsRoom>()) << "the market's floor is registered";
    EXPECT_FALSE(seats->IsAnySeatTakenBy(cat->GetTransform())) << "out at the market's spots";
    EXPECT_FALSE(seats->IsAnySeatTakenBy(pig->GetTransform()));
    EXPECT_TRUE(market->GetAreaBounds().Contains(cat->GetTransform().Position().xy()));
    const AudioRecord& record = *world.GetModule<AudioEngine>().Record();
    int tunnelNotes = 0;
    // Only the ride in has happened here, so two notes stand for one setting on the way in and one
    // on the way out. More are accepted.
    for (const auto& n : record.Notes())
        if (n.kind == SoundEventNoteKind::Parameter && n.name == "tunnel") ++tunnelNotes;
    EXPECT_GE(tunnelNotes, 2) << "the engine took its tunnel sound and gave it back";

    // The lever: the train leaves through the other tunnel and the map comes back.
    Tap(*Find("Market", "Lever"));
    EXPECT_TRUE(Game::TrainSwitch::hasPulled());
    world.Step();
    EXPECT_FALSE(plus->button->GetObject().ActiveSelf()) << "hidden once the lever is pulled";
    world.StepSeconds(1.5f);
    Tap(*Find("Market", "Lever"));  // again, while the train leaves: nothing more happens
    EXPECT_TRUE(Game::TrainSwitch::hasPulled());
    ASSERT_TRUE(StepUntil([&] { return top->world->ActiveSelf(); }, 60)) << "back on the map";
    world.StepSeconds(1);  // the tunnel's darkness lifts a moment after the ride
    EXPECT_FALSE(Game::TrainSwitch::hasPulled());
    EXPECT_FALSE(sideTrain->ActiveSelf());
    EXPECT_FALSE(market->GetObject().ActiveSelf());
    EXPECT_FALSE(Core::InputManager::GetIsLocked());
    // The map train is back on its first piece, not on the branch it took to the Market.
    EXPECT_EQ(top->train->currentTrack()->GetObject().Name(), "Start");
    EXPECT_TRUE(seats->IsAnySeatTakenBy(cat->GetTransform())) << "gathered back into the train";
    EXPECT_TRUE(seats->IsAnySeatTakenBy(pig->GetTransform()));
    EXPECT_TRUE(cat->GetObject().ActiveSelf()) << "seen again in its seat";
    EXPECT_FALSE(darkness->IsDark());
    EXPECT_EQ(rides, 2) << "one tunnel in, one out";
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Orvel::App
