// Faults a travel could run into, each with the case that shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/travel/DestinationLinks.h"
#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelRatio.h"
#include "game/travel/TravelToDestination.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

// A place whose lever is not among its objects is a data fault, reported when the place is
// registered; the lever still hears that its place was left, so it does not stay pulled and every
// lever keeps working.
class LeverLeftOut : public TravelTest {
protected:
    LeverLeftOut()
        : TravelTest([](Json& d) {
              Fields(d, "Places/Market", "Destination")["objects"] = Json::array({"Places/Market/Stall"});
          }) {}
};

TEST_F(LeverLeftOut, IsReportedAndTheLeverStillWorksOnTheNextVisit) {
    ASSERT_TRUE(errors.empty());
    SeatFigures();
    Start();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error,
                                   "object 'Places/Market', component 'Destination', field 'objects': the lever "
                                   "'Places/Market/Lever' (field 'switch') is not among the place's objects"));
    EXPECT_EQ(market->CheckData().size(), 1u);
    auto* lever = Find<StandInLever>("Places/Market/Lever");
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(ArriveAt(EDestination::Market)) << "visit " << visit;
        ASSERT_TRUE(PullAndLeave(*lever)) << "visit " << visit;
        EXPECT_FALSE(StandInLever::HasPulled()) << "visit " << visit;
        EXPECT_EQ(Locks(), 0);
    }
}

TEST_F(TravelTest, APlaceWithItsLeverAmongItsObjectsHasNoDataFault) {
    SeatFigures();
    Start();
    EXPECT_TRUE(market->CheckData().empty());
    EXPECT_FALSE(world.log.Contains(LogLevel::Error, "component 'Destination'"));
}

// Stretches of length 0 (no start-up, braking or speed-up stretch) give speeds of 0 over them,
// never NaN, and the train still comes and goes.
class ZeroStretches : public TravelTest {
protected:
    ZeroStretches()
        : TravelTest([](Json& d) {
              Fields(d, "Travel", "TravelFromDestination")["startupDistance"] = 0;
              Fields(d, "Travel", "TravelFromDestination")["endDistance"] = 0;
              Fields(d, "Travel", "TravelToDestination")["slowDownDistance"] = 0;
          }) {}
};

TEST_F(ZeroStretches, GiveFiniteSpeedsAndTheTrainStillComesAndGoes) {
    ASSERT_TRUE(errors.empty());
    SeatFigures();
    Start();
    ASSERT_TRUE(ArriveAt(EDestination::Market));
    ASSERT_TRUE(PullAndLeave(*Find<StandInLever>("Places/Market/Lever")));
    ASSERT_FALSE(machine->speeds.empty());
    for (float s : machine->speeds) EXPECT_TRUE(std::isfinite(s)) << s;
    EXPECT_EQ(Locks(), 0);
}

struct RatioCase {
    float num, den, share;
};

TEST(TravelRatio, IsTheShareClampedAndZeroOverNothing) {
    const RatioCase cases[] = {{0, 0, 0},   {3, 0, 0},     {-3, 0, 0},  {5, 10, 0.5f},
                               {15, 10, 1}, {-5, 10, 0},   {0, 10, 0},  {INFINITY, INFINITY, 0}};
    for (const RatioCase& c : cases) EXPECT_EQ(Ratio01(c.num, c.den), c.share) << c.num << " / " << c.den;
}

// A tunnel ride shorter than the fade back to clear: the screen fades out from where it stands, the
// fade sprite stays on until the place is entered in the dark, and a travel still shows four fades.
class ShortTunnel : public TravelTest {
protected:
    ShortTunnel()
        : TravelTest([](Json& d) {
              // A ride of 0.2 s at speed 10; the fade back to clear takes a second.
              Object(d, "Travel/Tunnels/In/End")["transform"]["position"] = Json::array({102, 0, 0});
          }) {}
};

TEST_F(ShortTunnel, FadesOutFromWhereTheScreenStandsAndEntersInTheDark) {
    ASSERT_TRUE(errors.empty());
    Start();
    std::vector<float> alphas;
    bool tunnelLeft = false;
    travel->onTunnelLeave.Add([&] { tunnelLeft = true; });
    bool enteredTunnel = false;
    travel->onTunnelEnter.Add([&] { enteredTunnel = true; });
    manager->Travel(EDestination::Market);
    ASSERT_TRUE(StepUntil([&] { return enteredTunnel; }, 2));
    // From the tunnel's start until the place is entered the screen only clears and then darkens:
    // once it has started to darken again it never lightens.
    bool darkening = false;
    float last = fade->color.a;
    ASSERT_TRUE(StepUntil([&] {
        // The frame the place is entered starts the fade back to clear.
        if (tunnelLeft) return true;
        const float a = fade->color.a;
        EXPECT_TRUE(fade->Enabled() || a <= 0.0f) << "the fade switched off at alpha " << a;
        if (a > last) darkening = true;
        if (darkening) {
            EXPECT_GE(a, last) << "the screen lightened while fading out";
        }
        last = a;
        return false;
    }, 4));
    EXPECT_TRUE(darkening);
    EXPECT_EQ(DestinationObjectProbe::Calls(), (Journal{"Stall.enter (black)"}));
    ASSERT_TRUE(StepUntil([&] { return fade->color.a == 0.0f; }, 2));
    world.Step(3);
    EXPECT_FALSE(fade->Enabled());  // switched off once clear, and not before
}

}  // namespace
}  // namespace Orvel::Game::Testing
