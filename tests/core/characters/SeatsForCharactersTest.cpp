#include "core/characters/SeatGroup.h"
#include "core/characters/CharacterManager.h"
#include "core/characters/SeatsAfloat.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/input/InputManager.h"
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

// Puts the figure the finger lets go of on its seat set at once, in the frame the touch ends, as
// the train's filler puts figures on its seats. Made before the seat sets, so it runs before them.
class SeatOnRelease : public Component {
public:
    Ref<SeatsForCharacters> seats;
    void OnUpdate() override {
        if (!InputManager::TouchUp()) return;
        SeatsForCharacters* s = seats.Get();
        Character* c = CharacterManager::GetSelectedCharacter();
        if (s && c) s->OccupyFreeSeat(*c);
    }
};

class SeatGroupFlagTest : public SeatsForCharactersTest, public ::testing::WithParamInterface<bool> {};

// One drop over the right bench, whose figure the left bench's filler has already seated that
// frame, still inside the right bench's area. The figure is not waiting to sit anywhere, so only
// the group's "just seated" flag keeps the right bench from taking it as well; unlinked, the right
// bench seats it a second time.
TEST_P(SeatGroupFlagTest, InAGroupTheJustSeatedFlagKeepsASecondSetFromSeatingTheFigureAgain) {
    const bool linked = GetParam();
    auto& seatOnRelease = world.CreateObject("Filler").AddComponent<SeatOnRelease>();
    SceneObject& g = world.CreateObject("Group");
    g.SetActive(false);
    auto& group = g.AddComponent<SeatGroup>();
    // The left bench's seats lie inside the right one's drop area; its own area is far away.
    SeatsForCharacters& left = Bench("Left", 2.5f, linked ? &group : nullptr);
    left.dropArea->GetTransform().SetPosition({-7, 1, 0});
    SeatsForCharacters& right = Bench("Right", 2, linked ? &group : nullptr);
    g.SetActive(true);
    seatOnRelease.seats = Ref<SeatsForCharacters>(&left);
    int rightSeated = 0;
    right.AddListener([&](Seats* s) { rightSeated += s->lastEventModel().isSeated ? 1 : 0; });
    Character* figure = Figure("Pig");
    Settle();
    CarryAndRelease({3.6f, 1});
    if (linked) {
        EXPECT_EQ(figure->GetTransform().Parent(), left.seats[0].Get()) << "seated once, by the filler";
        EXPECT_EQ(rightSeated, 0);
        EXPECT_TRUE(right.IsAllSeatsFree());
    } else {
        EXPECT_EQ(figure->GetTransform().Parent(), right.seats[0].Get()) << "taken again by the right bench";
        EXPECT_EQ(rightSeated, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatGroupFlagTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("linked") : std::string("unlinked"); });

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

// Water the seat set may float on, switched by the test.
class TestWater : public Component, public ISeatsAfloat {
public:
    bool afloat = true;
    bool IsAfloat() const override { return afloat; }
};

struct AfloatCase {
    const char* name;
    bool hasWater;
    bool afloat;
    bool seats;
};

class SeatsAfloatTest : public SeatsForCharactersTest, public ::testing::WithParamInterface<AfloatCase> {};

// Seats floating on water take nobody, by a drop or by OccupyFreeSeat; on land (no water, or
// water that says it is not afloat now) they do.
TEST_P(SeatsAfloatTest, SeatsAfloatTakeNoFigureByDropOrByOccupyFreeSeat) {
    const AfloatCase& c = GetParam();
    SeatsForCharacters& boat = Bench("Boat", 2);
    if (c.hasWater) boat.GetObject().AddComponent<TestWater>().afloat = c.afloat;
    Character* pig = Figure("Pig");
    Character* cat = Figure("Cat", {.position = {-4, 0}});
    Settle();
    EXPECT_EQ(boat.HasAnyFreeSeat(), c.seats);
    CarryAndRelease({3.6f, 1});
    EXPECT_EQ(pig->GetTransform().Parent() == boat.seats[1].Get(), c.seats) << "by a drop";
    EXPECT_EQ(boat.OccupyFreeSeat(*cat), c.seats);
    EXPECT_EQ(boat.takenCount(), c.seats ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatsAfloatTest,
                         ::testing::Values(AfloatCase{"land", false, false, true},
                                           AfloatCase{"afloat", true, true, false},
                                           AfloatCase{"waterNotAfloat", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::Testing
