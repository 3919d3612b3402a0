/*
 * Tests Seats without any figures: plain objects are placed on seat points, and a listener notes
 * each arrival and departure. Occupying a seat makes the object a child of the seat point and
 * tells listeners at once, whereas a departure is noticed from the changed parent during a later
 * step. The fixture leaves the bench inactive, so a test can adjust its fields before calling
 * Start. The last test links two sets through a SeatGroup.
 */
#include <set>
#include <stdexcept>

#include "core/characters/SeatGroup.h"
#include "core/characters/Seats.h"
#include "platform/testing/TestWorld.h"
#include "platform/world/World.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

// A bench with three seat points at x = 0, 2, 4 and a journal of what its listeners hear.
class SeatsTest : public ::testing::Test {
protected:
    // The bench is switched off before the component is added, so it does not run until its seat
    // list is complete and the test has made its own settings.
    SeatsTest() {
        bench = &world.CreateObject("Bench");
        bench->SetActive(false);
        seats = &bench->AddComponent<Seats>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& point = world.CreateObject("Seat" + std::to_string(i), bench);
            point.GetTransform().SetLocalPosition({2.0f * i, 0, 0});
            seats->seats.push_back(Ref<Transform>(&point.GetTransform()));
        }
        // Each event becomes a sign and a name, such as "+Pig" for sitting down and "-Pig" for
        // leaving. An occupant that no longer exists is written as "<gone>", since the event's
        // object can be null.
        seats->AddListener([this](Seats* s) {
            const SeatEventModel& e = s->lastEventModel();
            heard.push_back(std::string(e.isSeated ? "+" : "-") + (e.obj ? e.obj->Owner().Name() : "<gone>"));
        });
    }
    void Start() { bench->SetActive(true); }
    Transform& Seat(int i) { return *seats->seats[static_cast<size_t>(i)].Get(); }
    Transform& Thing(const std::string& name) { return world.CreateObject(name).GetTransform(); }

    TestWorld world;
    SceneObject* bench = nullptr;
    Seats* seats = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SeatsTest, OccupyingPlacesTheSitNodeOnTheSeatAndTellsListeners) {
    Start();
    Transform& pig = Thing("Pig");
    // The sit node lies away from the pig's origin, and the pig starts out rotated. Putting the
    // origin on the seat instead of the node would fail the position checks.
    SceneObject& sitNode = world.CreateObject("Sit", &pig.Owner());
    sitNode.GetTransform().SetLocalPosition({0.5f, 1, 0});
    pig.SetLocalRotation(30);
    seats->OccupySeat(&Seat(1), pig, &sitNode.GetTransform());
    EXPECT_EQ(pig.Parent(), &Seat(1));
    EXPECT_NEAR(sitNode.GetTransform().Position().x, Seat(1).Position().x, 1e-4f);
    EXPECT_NEAR(sitNode.GetTransform().Position().y, Seat(1).Position().y, 1e-4f);
    EXPECT_THAT(heard, ElementsAre("+Pig"));
    EXPECT_TRUE(seats->IsAnySeatTakenBy(pig));
    EXPECT_FALSE(seats->IsAllSeatsFree());
}

TEST_F(SeatsTest, RefusesANullOrTakenSeatLeavingTheStateAlone) {
    Start();
    seats->OccupySeat(&Seat(0), Thing("Pig"), nullptr);
    try {
        // The refusal comes as an exception, and FAIL ends the test if none is thrown. The count
        // and the journal at the end show that neither refused call left a trace.
        seats->OccupySeat(nullptr, Thing("Cat"), nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't occupy NULL seat!");
    }
    try {
        seats->OccupySeat(&Seat(0), Thing("Wolf"), nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Seat is already taken!");
    }
    EXPECT_EQ(seats->takenCount(), 1);
    EXPECT_THAT(heard, ElementsAre("+Pig"));
}

TEST_F(SeatsTest, FreeSeatFormsPickFirstNearestRandomAndInBounds) {
    Start();
    seats->OccupySeat(&Seat(0), Thing("Pig"), nullptr);
    EXPECT_EQ(seats->GetFreeSeat(), &Seat(1));
    // Seat 0 is taken, which leaves x = 2 and x = 4. From 3.5 the distances are 1.5 and 0.5, so
    // seat 2 wins, and from 3 both are 1.
    EXPECT_EQ(seats->GetFreeSeat(Vec3{3.5f, 0, 0}), &Seat(2));
    EXPECT_EQ(seats->GetFreeSeat(Vec3{3, 0, 0}), &Seat(1));  // a tie keeps the earlier
    // The nearest free seat is 3 away, beyond the limit of 2.5. Seat 0 is only 1 away but taken,
    // so it must not be offered.
    EXPECT_EQ(seats->GetFreeSeat(Vec3{-1, 0, 0}, 2.5f), nullptr);
    EXPECT_EQ(seats->GetFreeSeat(Bounds::FromMinMax({3, -1, 0}, {5, 1, 0})), &Seat(2));
    std::set<Transform*> drawn;
    // An empty optional selects the random form. Forty draws make it practically certain that both
    // free seats come up, and the set would also reveal the taken one.
    for (int i = 0; i < 40; ++i) drawn.insert(seats->GetFreeSeat(std::nullopt));
    EXPECT_EQ(drawn, (std::set<Transform*>{&Seat(1), &Seat(2)}));
}

TEST_F(SeatsTest, TwoDeparturesInOneFrameAreToldOnTwoFrames) {
    Start();
    Transform& pig = Thing("Pig");
    Transform& cat = Thing("Cat");
    seats->OccupySeat(&Seat(0), pig, nullptr);
    seats->OccupySeat(&Seat(1), cat, nullptr);
    heard.clear();
    pig.SetParent(nullptr, true);
    cat.SetParent(nullptr, true);
    // Both objects have left, but one step reports one departure. The set keeps a single last
    // event, so each departure gets a frame in which listeners and later readers can see it.
    world.Step();
    EXPECT_THAT(heard, ElementsAre("-Pig"));
    world.Step();
    EXPECT_THAT(heard, ElementsAre("-Pig", "-Cat"));
    EXPECT_TRUE(seats->IsAllSeatsFree());
    EXPECT_EQ(seats->lastEventModel().seat.Get(), &Seat(1));
}

TEST_F(SeatsTest, AnOccupantTakenAwayWhileTheSetIsOffIsToldWhenItRunsAgain) {
    Start();
    Transform& pig = Thing("Pig");
    seats->OccupySeat(&Seat(0), pig, nullptr);
    bench->SetActive(false);
    pig.SetParent(nullptr, true);
    // While the bench is off its steps notice nothing, so the departure stays pending and is
    // reported only after it is switched on again.
    world.Step(3);
    EXPECT_THAT(heard, ElementsAre("+Pig"));
    bench->SetActive(true);
    world.Step();
    EXPECT_THAT(heard, ElementsAre("+Pig", "-Pig"));
}

TEST_F(SeatsTest, ForcedPositionPutsANudgedOccupantBackEachFrame) {
    seats->forceItemPosition = true;
    Start();
    Transform& pig = Thing("Pig");
    seats->OccupySeat(&Seat(2), pig, nullptr);
    // The nudge comes after seating, so only the correction made during the step can bring the pig
    // back to the seat.
    pig.SetLocalPosition({0.3f, 0.4f, 0});
    world.Step();
    EXPECT_NEAR(pig.Position().x, Seat(2).Position().x, 1e-4f);
    EXPECT_NEAR(pig.Position().y, Seat(2).Position().y, 1e-4f);
}

TEST_F(SeatsTest, ASitSettingMovesOccupantsWhoseNameContainsItInAnyCase) {
    // "PIG" matches inside "BigPiglet" when case is ignored. The offset is relative to the seat,
    // the occupant's parent, and Cat stays at 0 because nothing matches it.
    seats->settings = {{"PIG", 0.5f, -0.25f}};
    Start();
    Transform& pig = Thing("BigPiglet");
    Transform& cat = Thing("Cat");
    seats->OccupySeat(&Seat(0), pig, nullptr);
    seats->OccupySeat(&Seat(1), cat, nullptr);
    EXPECT_NEAR(pig.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pig.LocalPosition().y, -0.25f, 1e-4f);
    EXPECT_NEAR(cat.LocalPosition().x, 0, 1e-4f);
}

TEST_F(SeatsTest, AGroupSaysNoFreeSeatForTheRestOfTheFrameOnceAMemberSeated) {
    SceneObject& other = world.CreateObject("Other");
    auto& second = other.AddComponent<Seats>();
    second.seats.push_back(Ref<Transform>(&world.CreateObject("Point", &other).GetTransform()));
    Start();
    SceneObject& g = world.CreateObject("Group");
    // The group is off while its list is filled, so it starts with both members known.
    g.SetActive(false);
    auto& group = g.AddComponent<SeatGroup>();
    group.seats = {Ref<Seats>(seats), Ref<Seats>(&second)};
    g.SetActive(true);
    ASSERT_TRUE(second.HasAnyFreeSeat());
    seats->OccupySeat(&Seat(0), Thing("Pig"), nullptr);
    // The second set's only seat is still unoccupied; the answer comes from the group's mark and
    // not from the seats themselves. The step below clears the mark.
    EXPECT_FALSE(second.HasAnyFreeSeat());
    EXPECT_FALSE(seats->HasAnyFreeSeat());
    world.Step();
    EXPECT_TRUE(second.HasAnyFreeSeat());

    // Without the reset, the mark outlasts any step, so the second set still reports nothing free
    // two frames later.
    group.resetEveryFrame = false;
    seats->OccupySeat(&Seat(1), Thing("Cat"), nullptr);
    world.Step(2);
    EXPECT_FALSE(second.HasAnyFreeSeat());
}

}  // namespace
}  // namespace Orvel::Core::Testing
