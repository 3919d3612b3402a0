#include "core/foundation/SystemManager.h"
#include "game/travel/TrainFiller.h"
#include "tests/game/travel/PassengerFixture.h"

namespace Orvel::Game {
namespace {

using testing::PassengerTest;

TEST_F(PassengerTest, TheListIsSeatedInOrderOnTheFirstFreeSeats) {
    Core::Character& wolf = Passenger("Wolf", -2);
    Core::Character& cat = Passenger("Cat", 2);
    Settle();
    auto& filler = world.CreateObject("Intro").AddComponent<TrainFiller>();
    filler.characters = {&cat, &wolf};
    filler.FillFromArray();
    world.Step(2);
    EXPECT_EQ(cat.GetTransform().Parent(), seats->seats[0].Get());
    EXPECT_EQ(wolf.GetTransform().Parent(), seats->seats[1].Get());
    EXPECT_EQ(Puffs(), 0) << "no puffs at the start";
}

// Gathering at a lever's pull: who is out vanishes in one frame and sits hidden; all are seen again
// in one frame once the train is about to set off.
struct GatherCase {
    const char* name;
    int seatedFirst;  // of the three figures, this many already ride
};
void PrintTo(const GatherCase& c, std::ostream* out) { *out << c.name; }
class TrainGather : public PassengerTest, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(TrainGather, FiguresOutVanishTogetherSitHiddenAndReappearTogetherWhenTheTrainSetsOff) {
    std::vector<Core::Character*> figures{&Passenger("Wolf", -3), &Passenger("Pig", 0), &Passenger("Cat", 3)};
    Settle();
    for (int i = 0; i < GetParam().seatedFirst; ++i) ASSERT_TRUE(seats->OccupyFreeSeat(*figures[i]));
    world.Step(3);
    auto& filler = world.CreateObject("Market").AddComponent<TrainFiller>();
    bool setOff = false;
    filler.FillFromCharacters([&] { return setOff; });
    EXPECT_EQ(Puffs(), 1) << "one puff for the whole gathering";
    for (int i = 0; i < 3; ++i) {
        const bool wasOut = i >= GetParam().seatedFirst;
        EXPECT_TRUE(Seated(*figures[i])) << i;
        EXPECT_EQ(figures[i]->GetObject().ActiveSelf(), !wasOut) << i << (wasOut ? " vanished" : " stayed in view");
    }
    world.StepSeconds(2);
    for (Core::Character* f : figures) EXPECT_TRUE(Seated(*f));
    EXPECT_EQ(Puffs(), 1) << "waiting for the train";
    setOff = true;
    world.Step();
    EXPECT_EQ(Puffs(), 2);
    world.StepSeconds(0.2f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(figures[i]->GetObject().ActiveSelf()) << i << " seen again";
        EXPECT_TRUE(Seated(*figures[i])) << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Crews, TrainGather,
                         ::testing::Values(GatherCase{"TwoOut", 1}, GatherCase{"AllAboard", 3}, GatherCase{"AllOut", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassengerTest, WithoutAConditionTheFiguresAreSeatedAtOnceWithoutPuffs) {
    Core::Character& pig = Passenger("Pig", 0);
    Settle();
    auto& filler = world.CreateObject("Market").AddComponent<TrainFiller>();
    filler.FillFromCharacters({});
    world.Step();
    EXPECT_TRUE(Seated(pig));
    EXPECT_TRUE(pig.GetObject().ActiveSelf());
    EXPECT_EQ(Puffs(), 0);
}

}  // namespace
}  // namespace Orvel::Game

namespace Orvel::Game {
namespace {

// The side train is switched off while the map is shown and on again for the next ride: its riders
// must come back in their seats, not start over as figures standing on a floor.
TEST_F(PassengerTest, RidersStayInTheirSeatsWhenTheTrainIsSwitchedOffAndOnAgain) {
    Core::Character& wolf = Passenger("Wolf", 0);
    Core::Character& cat = Passenger("Cat", 2);
    Settle();
    ASSERT_TRUE(seats->OccupyFreeSeat(wolf));
    ASSERT_TRUE(seats->OccupyFreeSeat(cat));
    world.StepSeconds(1);
    const Vec3 wolfAt = wolf.GetTransform().Position();
    Transform* wolfSeat = wolf.GetTransform().Parent();
    SceneObject& link = Core::SystemManager::Get<TrainSeatsLink>()->GetObject();
    for (bool on : {false, true}) {
        visuals->SetActive(on);
        link.SetActive(on);
        world.StepSeconds(1);
    }
    EXPECT_EQ(wolf.GetTransform().Parent(), wolfSeat);
    EXPECT_TRUE(Seated(cat));
    EXPECT_NEAR(wolf.GetTransform().Position().x, wolfAt.x, 1e-3f);
    EXPECT_NEAR(wolf.GetTransform().Position().y, wolfAt.y, 1e-3f) << "not fallen to a floor";
    EXPECT_FALSE(wolf.isInitializing());
}

}  // namespace
}  // namespace Orvel::Game
