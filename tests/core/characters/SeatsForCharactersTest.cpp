#include "core/characters/SeatGroup.h"
#include "core/characters/SeatsForCharacters.h"
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using A = ECharacterAnimation;
using ::testing::Contains;

// Benches of seat points at x = 2 and 4 with a drop area around them; the finger carries a figure
// from the origin over it and lets go.
class SeatsForCharactersTest : public CharacterTest {
protected:
    SeatsForCharacters& Bench(const std::string& name, float x, SeatGroup* group = nullptr) {
        SceneObject& o = world.CreateObject(name);
        o.SetLayer(2);  // the finger reaches the figures through it
        o.SetActive(false);
        o.GetTransform().SetPosition({x, 0, 0});
        SceneObject& area = world.CreateObject("Area", &o);
        area.SetLayer(2);
        area.GetTransform().SetLocalPosition({1, 1, 0});
        auto& box = area.AddComponent<BoxCollider>();
        box.SetSize({4, 4});
        box.SetIsTrigger(true);
        auto& seats = o.AddComponent<SeatsForCharacters>();
        seats.dropArea = Ref<SceneObject>(&area);
        for (float at : {0.0f, 2.0f}) {
            SceneObject& point = world.CreateObject("Seat", &o);
            point.GetTransform().SetLocalPosition({at, 0.5f, 0});
            seats.seats.push_back(Ref<Transform>(&point.GetTransform()));
        }
        seats.animation = A::Sit;
        if (group) group->seats.push_back(Ref<Seats>(&seats));
        o.SetActive(true);
        return seats;
    }
    void CarryAndRelease(Vec2 to) {
        Down({0, 1});
        Drag({0, 1}, to, 12);
        Up();
        world.Step(10);
    }
};

TEST_F(SeatsForCharactersTest, AFigureReleasedOverTheAreaSitsOnTheNearestSeat) {
    SeatsForCharacters& bench = Bench("Bench", 2);
    bench.disableCharacter = true;
    Character* figure = Figure("Pig");
    Settle();
    CarryAndRelease({3.6f, 1});
    ASSERT_EQ(figure->GetTransform().Parent(), bench.seats[1].Get());
    EXPECT_EQ(State(*figure), "Sit");
    EXPECT_FALSE(figure->Enabled());
    EXPECT_THAT(Played(), Contains("CharacterDrop"));
    EXPECT_EQ(SeatsForCharacters::CharacterAboutToSit(), nullptr);

    // Taken back home by the next pickup: the departure switches the figure on again.
    figure->GetTransform().SetParent(home ? &home->GetTransform() : nullptr, true);
    world.Step();
    EXPECT_TRUE(figure->Enabled());
    EXPECT_TRUE(bench.IsAllSeatsFree());
}

TEST_F(SeatsForCharactersTest, ReleasedElsewhereItDoesNotSit) {
    SeatsForCharacters& bench = Bench("Bench", 2);
    Figure("Pig");
    Settle();
    CarryAndRelease({-4, 1});
    EXPECT_TRUE(bench.IsAllSeatsFree());
}

TEST_F(SeatsForCharactersTest, OverlappingSetsOfOneGroupSeatTheFigureOnce) {
    SceneObject& g = world.CreateObject("Group");
    g.SetActive(false);
    auto& group = g.AddComponent<SeatGroup>();
    SeatsForCharacters& left = Bench("Left", 1.5f, &group);
    SeatsForCharacters& right = Bench("Right", 2.5f, &group);
    g.SetActive(true);
    Figure("Pig");
    Settle();
    CarryAndRelease({3.5f, 1});
    EXPECT_EQ(left.takenCount() + right.takenCount(), 1);
}

TEST_F(SeatsForCharactersTest, OccupyFreeSeatTakesTheFirstFreeUntilFull) {
    SeatsForCharacters& bench = Bench("Bench", 2);
    Character* pig = Figure("Pig");
    Character* cat = Figure("Cat", {.position = {-2, 0}});
    Character* wolf = Figure("Wolf", {.position = {-4, 0}});
    EXPECT_TRUE(bench.OccupyFreeSeat(*pig));
    EXPECT_TRUE(bench.OccupyFreeSeat(*cat));
    EXPECT_FALSE(bench.OccupyFreeSeat(*wolf));
    EXPECT_EQ(pig->GetTransform().Parent(), bench.seats[0].Get());
    EXPECT_EQ(cat->GetTransform().Parent(), bench.seats[1].Get());
}

}  // namespace
}  // namespace Orvel::Core::Testing
