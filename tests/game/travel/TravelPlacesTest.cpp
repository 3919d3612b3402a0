// The places and their manager: slots, the start, entering without spots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Instantiate.h"
#include "tests/game/travel/TravelFixture.h"

namespace Orvel::Game::Testing {
namespace {

// A bare place of a type, inactive, made in the line's world.
Destination& BarePlace(TestWorld& world, EDestination type) {
    SceneObject& o = world.CreateObject(std::string("Bare") + std::string(EnumToName(type)));
    o.SetActive(false);
    auto& d = o.AddComponent<Destination>();
    d.type = type;
    return d;
}

TEST_F(TravelTest, AllPlacesAreSetOnlyOnceEverySlotIsFilledTheIntrosIncluded) {
    world.Step();  // the links hand over the intro and the market
    ASSERT_EQ(manager->GetDestination(EDestination::Intro), intro);
    const EDestination rest[] = {EDestination::Forest, EDestination::Beach, EDestination::Candy, EDestination::Mural,
                                 EDestination::Home};
    for (EDestination type : rest) {
        EXPECT_FALSE(manager->IsAllDestinationsSet()) << EnumToName(type) << " still missing";
        manager->SetDestination(&BarePlace(world, type));
    }
    EXPECT_TRUE(manager->IsAllDestinationsSet());
    world.Destroy(intro->GetObject());
    world.Step();
    EXPECT_FALSE(manager->IsAllDestinationsSet());  // a place gone leaves its slot empty
    EXPECT_EQ(manager->GetDestination(EDestination::None), nullptr);
}

TEST_F(TravelTest, ASecondPlaceOfTheSameTypeReplacesTheFirstAndIsTheOneEntered) {
    SeatFigures();
    Start();
    SceneObject& copy = Instantiate(market->GetObject(), nullptr);
    auto* second = copy.GetComponent<Destination>();
    ASSERT_NE(second, nullptr);
    manager->SetDestination(second);
    EXPECT_EQ(manager->GetDestination(EDestination::Market), second);
    ASSERT_TRUE(ArriveAt(EDestination::Market));
    EXPECT_EQ(manager->GetCurrentDestination(), second);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_FALSE(market->GetObject().ActiveSelf());
}

// The start waits for the slot it then uses, the intro's: with only a play place handed over it
// enters nothing and keeps the title's lock; once the intro comes it is entered and the lock given back.
class OnlyAPlayPlaceAtFirst : public TravelTest {
protected:
    OnlyAPlayPlaceAtFirst()
        : TravelTest([](Json& d) {
              Fields(d, "Places/Market", "Destination")["type"] = "Forest";
              Fields(d, "Links", "DestinationLinks")["destinations"] = Json::array({"Places/Market"});
          }) {}
};

TEST_F(OnlyAPlayPlaceAtFirst, TheStartWaitsForTheIntro) {
    ASSERT_TRUE(errors.empty());
    Start();
    world.StepSeconds(1);
    EXPECT_EQ(manager->GetCurrentDestination(), nullptr);
    EXPECT_FALSE(intro->GetObject().ActiveSelf());
    EXPECT_EQ(Locks(), 1);
    EXPECT_FALSE(world.log.Contains(LogLevel::Error, "Exception"));
    manager->SetDestination(intro);
    world.Step();
    EXPECT_EQ(manager->GetCurrentDestination(), intro);
    EXPECT_TRUE(intro->GetObject().ActiveSelf());
    EXPECT_EQ(Locks(), 0);
    EXPECT_FALSE(manager->isAtDestination());  // the intro is no play place
}

// A place without spots is ready as it is entered: the travel's lock is given back in that frame,
// while the train still runs in, and the floor area still waits for the train's stop.
class NoSpots : public TravelTest {
protected:
    NoSpots() : TravelTest([](Json& d) { Fields(d, "Places/Market", "Destination")["teleportNodeParent"] = nullptr; }) {}
};

TEST_F(NoSpots, ThePlaceIsReadyAsItIsEntered) {
    ASSERT_TRUE(errors.empty());
    Start();
    manager->Travel(EDestination::Market);
    ASSERT_TRUE(StepUntil([&] { return market->GetObject().ActiveSelf(); }, 4));
    EXPECT_TRUE(manager->isAtDestination());
    EXPECT_EQ(Locks(), 0);
    EXPECT_FALSE(RoomRegistered(*market));
    ASSERT_TRUE(StepUntil([&] { return machine->journal.back() == "stop smoke"; }, 6));
    EXPECT_TRUE(RoomRegistered(*market));
}

}  // namespace
}  // namespace Orvel::Game::Testing

namespace Orvel::Game::Testing {
namespace {

// Fewer spots than figures: the figures without a spot are said, the others step out to theirs,
// and the place still becomes ready with the travel's lock given back.
class FourSpots : public TravelTest {
protected:
    FourSpots()
        : TravelTest([](Json& d) {
              Json& spots = Object(d, "Places/Market/Spots")["children"];
              Json kept = Json::array();
              for (size_t i = 0; i < 4; ++i) kept.push_back(spots[i]);
              spots = kept;
          }) {}
};

TEST_F(FourSpots, TheFiguresBeyondTheSpotsAreSaidAndThePlaceIsStillReady) {
    ASSERT_TRUE(errors.empty());
    SeatFigures();
    Start();
    ASSERT_TRUE(ArriveAt(EDestination::Market));
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Destination 'Market': no teleport spot for figure 5 (4 spots)"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Destination 'Market': no teleport spot for figure 6 (4 spots)"));
    world.StepSeconds(0.5f);
    const auto& spots = market->teleportNodeParent->Owner().Children();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(figures[i]->Component::GetTransform().Position().x, spots[i]->GetTransform().Position().x, 0.01f);
}

}  // namespace
}  // namespace Orvel::Game::Testing
