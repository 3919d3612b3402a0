#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/travel/RailMachine.h"
#include "game/travel/TrainSwitch.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

using Core::InputManager;

// Counts the fades the screen goes through by watching the fade sprite's alpha each frame: a fade
// to black ends when the alpha reaches 1, a fade back when it reaches 0 again.
struct FadeWatch {
    int toBlack = 0;
    int toClear = 0;
    float last = 0;
    void Sample(const SpriteRenderer& fade) {
        const float a = fade.color.a;
        if (a >= 1.0f && last < 1.0f) ++toBlack;
        if (a <= 0.0f && last > 0.0f) ++toClear;
        last = a;
    }
    int Fades() const { return toBlack + toClear; }
};

class TravelLine : public TravelTest {
protected:
    explicit TravelLine(const std::function<void(Json&)>& patch = {}) : TravelTest(patch) {
        travel->onTunnelEnter.Add([this] { tunnelCalls.push_back("enter"); });
        travel->onTunnelLeave.Add([this] { tunnelCalls.push_back("leave"); });
    }
    // Steps frame by frame, watching the fade, until the condition holds (at most `seconds`).
    template <class F>
    bool Watch(F&& condition, float seconds) {
        return StepUntil(
            [&] {
                fades.Sample(*fade);
                return condition();
            },
            seconds);
    }
    std::string ParentOf(const Ref<Core::Character>& c) const {
        const Transform* p = c->Component::GetTransform().Parent();
        return p ? p->Owner().Name() : "<root>";
    }
    std::vector<std::string> Parents() const {
        std::vector<std::string> names;
        for (const auto& c : figures) names.push_back(ParentOf(c));
        return names;
    }

    // The whole travel into `place` and out again; `probe` names the place's object that hears
    // its life.
    // A place's lever as the test works it: pull it (true when it took the pull), and whether any
    // lever counts as pulled.
    struct Lever {
        std::function<bool()> pull;
        std::function<bool()> pulled;
    };
    static Lever StandIn(StandInLever& lever) {
        return {[&lever] { return lever.Pull(); }, [] { return StandInLever::HasPulled(); }};
    }
    void IntoAndOut(Destination& place, StandInLever& lever, const std::string& probe) {
        IntoAndOut(place, StandIn(lever), probe);
    }
    void IntoAndOut(Destination& place, const Lever& lever, const std::string& probe);

    FadeWatch fades;
    std::vector<std::string> tunnelCalls;
};

const std::vector<std::string> kSeats = {"Seat0", "Seat1", "Seat2", "Seat3", "Seat4", "Seat5"};
const std::vector<std::string> kHomes = {"HomeBird1", "HomeBird2", "HomeBird3", "HomeWolf", "HomePig", "HomeCat"};

void TravelLine::IntoAndOut(Destination& place, const Lever& lever, const std::string& probe) {
    const std::string enter = probe + ".enter (black)", beginLeave = probe + ".beginLeave",
                      leave = probe + ".leave (black)";
    SeatFigures();
    ASSERT_EQ(Parents(), kSeats);
    Start();
    ASSERT_EQ(manager->GetCurrentDestination(), intro);
    EXPECT_EQ(Locks(), 0);  // the title's lock, released by the intro's ready call
    EXPECT_FALSE(manager->isAtDestination());

    // In: from the map through the tunnel to the market's train stop.
    manager->Travel(EDestination::Market);
    EXPECT_EQ(Locks(), 1);
    EXPECT_FALSE(DestinationManager::IsLeavingDestination());
    EXPECT_EQ(manager->GetCurrentDestination(), &place);
    ASSERT_TRUE(Watch([&] { return !tunnelCalls.empty(); }, 1.5f));
    EXPECT_EQ(fades.toBlack, 1);
    EXPECT_EQ(topWorld->journal, (Journal{"disconnect", "hide"}));
    SceneObject& train = Core::SystemManager::Get<ITravelRailMachine>()->GetMachineObject();
    EXPECT_TRUE(train.ActiveSelf());
    ASSERT_TRUE(Watch([&] { return tunnelCalls.size() == 2; }, 3));
    EXPECT_TRUE(place.GetObject().ActiveSelf());
    EXPECT_EQ(fades.toBlack, 2);
    // Entered while the screen is black.
    EXPECT_EQ(DestinationObjectProbe::Calls(), (Journal{enter}));
    EXPECT_EQ(tunnelCalls, (Journal{"enter", "leave"}));
    EXPECT_EQ(Locks(), 1);

    // The room holds the place's toys only once the train stands at its stop.
    // The run in has begun with the tunnel's end.
    ITravelRailMachine* rail = Core::SystemManager::Get<ITravelRailMachine>();
    bool roomBeforeStop = false;
    ASSERT_TRUE(Watch([&] {
        if (rail->IsTraveling() && RoomRegistered(place)) roomBeforeStop = true;
        return !rail->IsTraveling();
    }, 6));
    world.Step();
    EXPECT_FALSE(roomBeforeStop);
    EXPECT_TRUE(RoomRegistered(place));
    EXPECT_NEAR(rail->GetPosition().x, place.GetTrainStop().x, 0.5f);
    EXPECT_EQ(Locks(), 1);

    // The camera pans to the spots; the figures step out there and the place becomes ready.
    ASSERT_TRUE(Watch([&] { return ParentOf(figures[0]) != "Seat0"; }, 4));
    EXPECT_EQ(Parents(), kHomes);
    for (const auto& c : figures) EXPECT_EQ(c->GetContainer()->GetTransform().Parent(), &place.GetTransform());
    EXPECT_EQ(Locks(), 1);
    EXPECT_FALSE(manager->isAtDestination());
    ASSERT_TRUE(Watch([&] { return manager->isAtDestination(); }, 1));
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(fades.Fades(), 4);
    world.StepSeconds(0.5f);
    for (size_t i = 0; i < figures.size(); ++i) {
        const Vec3 spot = place.teleportNodeParent->Owner().Children()[i]->GetTransform().Position();
        EXPECT_NEAR(figures[i]->Component::GetTransform().Position().x, spot.x, 0.01f) << kHomes[i];
    }

    // Out: the lever gathers the figures, the train pulls away and the map comes back.
    ASSERT_TRUE(lever.pull());
    EXPECT_FALSE(manager->isAtDestination());
    EXPECT_TRUE(DestinationManager::IsLeavingDestination());
    EXPECT_EQ(Locks(), 1);
    EXPECT_EQ(DestinationObjectProbe::Calls(), (Journal{enter, beginLeave}));
    EXPECT_EQ(Parents(), kSeats);
    ASSERT_TRUE(Watch([&] { return !place.GetObject().ActiveSelf(); }, 10));
    EXPECT_FALSE(RoomRegistered(place));
    EXPECT_FALSE(lever.pulled());
    EXPECT_EQ(DestinationObjectProbe::Calls(), (Journal{enter, beginLeave, leave}));
    EXPECT_EQ(Locks(), 1);
    ASSERT_TRUE(Watch([&] { return topWorld->journal.size() == 3; }, 5));
    EXPECT_EQ(topWorld->journal.back(), "show+start");
    EXPECT_FALSE(train.ActiveSelf());
    EXPECT_EQ(Locks(), 0);
    ASSERT_TRUE(Watch([&] { return fade->color.a == 0.0f; }, 2));
    fades.Sample(*fade);
    EXPECT_EQ(fades.Fades(), 8);
    EXPECT_EQ(tunnelCalls, (Journal{"enter", "leave", "enter", "leave"}));
    // The way in is dark, the way out runs upside down.
    EXPECT_EQ(Find<StandInDarkness>("Train")->activations, (std::vector<bool>{true, false}));
    if (machine) {
        ASSERT_TRUE(machine->LastUp().has_value());
        EXPECT_EQ(machine->LastUp()->y, -1.0f);
    }
    EXPECT_EQ(Parents(), kSeats);
    EXPECT_TRUE(DestinationManager::IsLeavingDestination());
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "Input lock released while not locked"));
    // Two puffs as the figures step out.
    EXPECT_EQ(world.GetModule<AudioEngine>().Record()->Plays("Teleport"), 2);
}


TEST_F(TravelLine, IntoTheMarketAndOutAgainWithTheFiguresOnBoard) {
    ASSERT_TRUE(errors.empty()) << errors.front();
    IntoAndOut(*market, *Find<StandInLever>("Places/Market/Lever"), "Stall");
}

// The same travel into the market the game ships (content/scenes/Market.json), read as the
// program reads a scene, with the train's lever and filler standing in on it and its tables
// listening to the place's life.
class ShippedMarket : public TravelLine {
protected:
    explicit ShippedMarket(void (*patchLine)(Json&) = nullptr, const char* leverType = "StandInLever")
        : TravelLine([patchLine](Json& d) {
              Fields(d, "Links", "DestinationLinks")["destinations"] = Json::array({"Places/Intro"});
              if (patchLine) patchLine(d);
          }) {
        std::string text, error;
        EXPECT_TRUE(SceneFile::ReadText(ContentPath("scenes/Market.json"), text, error)) << error;
        Json data = Json::parse(text);
        Json& root = Object(data, "Market");
        // The shipped place gathers its figures with the train's filler; the stand-in takes its place.
        Json placeComponents = Json::array();
        for (size_t i = 0; i < root["components"].size(); ++i)
            if (!(root["components"][i]["type"] == "TrainFiller")) placeComponents.push_back(root["components"][i]);
        placeComponents.push_back(Json{{"type", "StandInTrainFiller"}});
        root["components"] = placeComponents;
        Json& fields = root["components"][0]["fields"];
        fields["switch"] = Json{{"path", "Market/Lever"}, {"component", leverType}};
        fields["objects"].push_back("Market/Tables");
        // The shipped lever is the train's switch; for a stand-in lever the stand-in takes its place.
        if (std::string(leverType) != "TrainSwitch") {
            Json& lever = Object(data, "Market/Lever")["components"];
            Json kept = Json::array();
            for (size_t i = 0; i < lever.size(); ++i)
                if (!(lever[i]["type"] == "TrainSwitch")) kept.push_back(lever[i]);
            kept.push_back(Json{{"type", leverType}});
            lever = kept;
        }
        Object(data, "Market/Tables")["components"].push_back(
            Json{{"type", "DestinationObjectProbe"}, {"fields", Json{{"screen", nullptr}}}});
        LoadSceneText(world, data.dump(), "Market.json", nullptr, &marketErrors);
        shipped = Find<Destination>("Market");
        if (auto* filler = Find<StandInTrainFiller>("Market")) filler->seats = trainSeats;
        if (auto* probe = Find<DestinationObjectProbe>("Market/Tables")) probe->screen = fade;
        if (shipped) manager->SetDestination(shipped);
    }
    std::vector<std::string> marketErrors;
    Destination* shipped = nullptr;
};

TEST_F(ShippedMarket, IntoItAndOutAgainWithTheFiguresOnBoard) {
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(marketErrors.empty()) << marketErrors.front();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->CheckData().empty());
    IntoAndOut(*shipped, *Find<StandInLever>("Market/Lever"), "Tables");
}

// And with the game's own side-view train and lever: the rail machine that casts onto the rail
// layer and rides the rails of the tunnels and of the shipped market, and the shipped lever the
// child taps, whose pull animation ends in the departure.
class ShippedMarketRealTrain : public ShippedMarket {
protected:
    ShippedMarketRealTrain() : ShippedMarket(&WithTheRailMachine, "TrainSwitch") {}
    // A tap on the lever; its pull animation's end starts the departure.
    Lever Tapped() {
        return {[this] {
                    auto* lever = Find<TrainSwitch>("Market/Lever");
                    const Vec3 at = lever->GetTransform().Position() + Vec3{0, 1.15f, 0};
                    const Vec3 screen = Camera::Main()->WorldToScreenPoint(at);
                    touches.Down(0, {screen.x, screen.y});
                    world.Step();
                    touches.Up(0);
                    world.Step();
                    if (!TrainSwitch::hasPulled()) return false;
                    return StepUntil([&] { return !manager->isAtDestination(); }, 1.5f);
                },
                [] { return TrainSwitch::hasPulled(); }};
    }
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    static void WithTheRailMachine(Json& d) {
        Json& train = Object(d, "Train");
        Json& components = train["components"];
        Json kept = Json::array();
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]["type"].get_ref<const std::string&>() != "StandInRailMachine") kept.push_back(components[i]);
        kept.push_back(Json{{"type", "RailMachine"}, {"fields", Json{{"focusNode", "Train/Focus"}, {"visualRoot", "Train/Visual"}}}});
        components = kept;
        train["children"].push_back(Json{{"name", "Visual"}});
        for (const char* rail : {"Places/Market/Rail", "Places/Intro/Rail", "Travel/Tunnels/In/Rail", "Travel/Tunnels/Out/Rail"})
            Object(d, rail)["layer"] = 16;
    }
};

TEST_F(ShippedMarketRealTrain, IntoItAndOutAgainWithTheFiguresOnBoard) {
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(marketErrors.empty()) << marketErrors.front();
    ASSERT_EQ(machine, nullptr);
    ASSERT_NE(Find<RailMachine>("Train"), nullptr);
    ASSERT_NE(Find<TrainSwitch>("Market/Lever"), nullptr);
    IntoAndOut(*shipped, Tapped(), "Tables");
}

}  // namespace
}  // namespace Orvel::Game::Testing
