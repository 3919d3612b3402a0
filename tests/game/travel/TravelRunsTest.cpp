// The side-view train's runs: the arrival run's ends, the tunnel choice and the fades' length.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelInTunnel.h"
#include "game/travel/TravelToDestination.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

struct ArrivalCase {
    const char* name;
    Vec3 stop;
    bool endsAtOnce;
};
void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.name; }

class ArrivalRun : public TravelTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The run from x = -15 ends at once when the stop is that close or no longer ahead to the right
// (60 degrees or more off the world's right); otherwise the train runs and brakes into the stop.
TEST_P(ArrivalRun, EndsAtOnceOnlyWhenTheStopIsReachedOrNotAhead) {
    const ArrivalCase& c = GetParam();
    world.Step();
    auto* run = travel->toDestination.Get();
    int ends = 0;
    run->Begin(market->GetTrack(), TravelManager::kArrivalStart, c.stop, [&] { ++ends; });
    EXPECT_EQ(ends, c.endsAtOnce ? 1 : 0);
    if (c.endsAtOnce) {
        EXPECT_EQ(machine->journal.back(), "stop smoke");
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 10));
    EXPECT_NEAR(machine->GetPosition().x, c.stop.x, 0.35f);
    EXPECT_FALSE(machine->IsTraveling());
    // Braking along the curve: the speed only falls, from the start speed to a fifth of it.
    ASSERT_GE(machine->speeds.size(), 2u);
    EXPECT_EQ(machine->speeds.front(), run->startSpeed);
    for (size_t i = 1; i < machine->speeds.size(); ++i) EXPECT_LE(machine->speeds[i], machine->speeds[i - 1]);
    EXPECT_GE(machine->speeds.back(), run->startSpeed * 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Stops, ArrivalRun,
                         ::testing::Values(ArrivalCase{"AtTheStart", {-15.05f, 0, 0}, true},
                                           ArrivalCase{"StraightAbove", {-15, 10, 0}, true},
                                           ArrivalCase{"JustOverSixtyDegreesUp", {-10, 8.7f, 0}, true},
                                           ArrivalCase{"Behind", {-25, 0, 0}, true},
                                           ArrivalCase{"AheadOnTheRail", {-2, 0, 0}, false},
                                           ArrivalCase{"AheadAndALittleUp", {-2, 1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tunnel set without a fixed tunnel draws its active tunnels at random, none twice before all
// were used, and never an inactive one.
TEST_F(TravelTest, ATunnelSetDrawsItsActiveTunnelsWithoutRepeats) {
    world.Step();
    SceneObject& setObject = world.CreateObject("Set");
    setObject.SetActive(false);
    auto& set = setObject.AddComponent<TravelInTunnel>();
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 4; ++i) {
        SceneObject& root = setObject.CreateChild("Tunnel" + std::to_string(i));
        SceneObject& start = root.CreateChild("Start");
        SceneObject& end = root.CreateChild("End");
        end.GetTransform().SetPosition({-1, 0, 0});  // behind the start: the ride ends at once
        root.SetActive(false);
        Tunnel t;
        t.isActive = i != 2;
        t.root = &root;
        t.startNode = &start.GetTransform();
        t.endNode = &end.GetTransform();
        set.tunnels.push_back(t);
        roots.push_back(&root);
    }
    setObject.SetActive(true);
    for (int round = 0; round < 2; ++round) {
        std::set<std::string> shown;
        for (int ride = 0; ride < 3; ++ride) {
            int ends = 0;
            set.Begin(true, [&] { ++ends; });
            EXPECT_EQ(ends, 1);
            for (SceneObject* r : roots)
                if (r->ActiveSelf()) shown.insert(r->Name());
            set.HideVisuals();
        }
        EXPECT_EQ(shown, (std::set<std::string>{"Tunnel0", "Tunnel1", "Tunnel3"})) << "round " << round;
    }
}

// With both fade speeds at 1 each fade lasts a second and a frame: the alpha steps in the frame the
// travel starts and in each of the next 59, and the ride begins the frame after it is black.
TEST_F(TravelTest, AFadeAtSpeedOneLastsASecondAndAFrame) {
    Start();
    int frame = 0, tunnelAt = -1;
    travel->onTunnelEnter.Add([&] { tunnelAt = frame; });
    manager->Travel(EDestination::Market);
    while (tunnelAt < 0 && frame < 200) {
        world.Step();
        ++frame;
    }
    EXPECT_EQ(tunnelAt, 60);
    EXPECT_FLOAT_EQ(fade->color.a, 59.0f / 60.0f);  // and the fade back to clear has taken its first step
}

}  // namespace
}  // namespace Orvel::Game::Testing

namespace Orvel::Game::Testing {
namespace {

// A place the travel has no tunnel set for: said once each way, and the train still goes there and
// back through the fades without a ride, every lock given back.
class NoTunnelSet : public TravelTest {
protected:
    NoTunnelSet()
        : TravelTest([](Json& d) {
              Fields(d, "Travel", "TravelManager")["tunnels"] =
                  Json::array({Json{{"destination", "Intro"}, {"tunnels", "Travel/Tunnels"}}});
          }) {}
};

TEST_F(NoTunnelSet, IsSaidAndTheTravelStillGoesThereAndBack) {
    ASSERT_TRUE(errors.empty());
    SeatFigures();
    Start();
    ASSERT_TRUE(ArriveAt(EDestination::Market));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "TravelManager: no tunnel set for Market; the train goes there"));
    ASSERT_TRUE(PullAndLeave(*Find<StandInLever>("Places/Market/Lever")));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "TravelManager: no tunnel set for Market; the train leaves"));
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(Find<StandInDarkness>("Train")->activations.empty());  // no ride, no dark tunnel
}

}  // namespace
}  // namespace Orvel::Game::Testing

namespace Orvel::Game::Testing {
namespace {

// The departure: after the lever, `leaveDelay`, the camera's catching up and `leaveStartDelay`
// the train sets off along its start-up curve, speeds up towards `maxEndSpeed` near the place's
// right edge, and the camera handle follows it, a little ahead, never back.
class Departure : public TravelTest {
protected:
    Departure() : TravelTest([](Json& d) { Fields(d, "Travel", "TravelFromDestination")["offsetFocus"] = 2; }) {}
};

TEST_F(Departure, SetsOffAfterTheDelaysAndTheCameraFollowsAheadNeverBack) {
    ASSERT_TRUE(errors.empty());
    SeatFigures();
    Start();
    ASSERT_TRUE(ArriveAt(EDestination::Market));
    auto* run = travel->fromDestination.Get();
    const float startX = machine->GetPosition().x;
    const size_t speedsBefore = machine->speeds.size();
    ASSERT_TRUE(Find<StandInLever>("Places/Market/Lever")->Pull());
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] {
        ++frames;
        return machine->IsTraveling();
    }, 5));
    // One second of leave delay and one of start delay; the camera is on its handle already.
    EXPECT_NEAR(frames * TestWorld::kFrame, manager->leaveDelay + manager->leaveStartDelay, 0.1f);
    const float endX = market->GetAreaBounds().Max().x;
    const float handleAtStart = focus->GetHandlePosition().x;
    float lastHandle = handleAtStart;
    ASSERT_TRUE(StepUntil([&] {
        const float handle = focus->GetHandlePosition().x;
        EXPECT_GE(handle, lastHandle) << "the camera handle went back";
        lastHandle = handle;
        return !machine->IsTraveling();
    }, 10));
    EXPECT_GT(machine->GetPosition().x, endX);
    EXPECT_GT(lastHandle, handleAtStart);
    // The speeds of the run: 0 while waiting, then the start-up curve, then up to the end speed.
    std::vector<float> speeds(machine->speeds.begin() + static_cast<long>(speedsBefore), machine->speeds.end());
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_EQ(speeds.front(), 0.0f);
    EXPECT_FLOAT_EQ(speeds[1], run->maxStartSpeed * run->startupCurve.Evaluate(0));
    float top = 0;
    for (float s : speeds) top = std::max(top, s);
    EXPECT_LE(top, run->maxEndSpeed);
    EXPECT_GT(top, run->maxStartSpeed);
    EXPECT_GT(machine->GetPosition().x, startX);
}

}  // namespace
}  // namespace Orvel::Game::Testing
