/*
 * Drives figures with a simulated finger and checks the animation states they pass through while
 * picked up, carried and released. The tests settle the world first, then press, move and release,
 * and step frames in between because state changes can come a frame after the input. Some cases
 * put the figure under another object partway through, since its parent decides whether it counts
 * as free. The last group calls FreeOurself directly, without a finger.
 */
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using A = ECharacterAnimation;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The states are listed as changes, so a state that lasts many frames appears once.
struct ReleaseCase {
    const char* name;
    float startHeight;  // the draggable's lift
    std::vector<std::string> states;
};

class ReleaseTest : public CharacterTest, public ::testing::WithParamInterface<ReleaseCase> {};

// A finger picks the figure up, carries it to the right and lets go.
TEST_P(ReleaseTest, PickupHeldThenFallAndLandOrStraightBack) {
    const ReleaseCase& c = GetParam();
    Character* figure = Figure("Wolf", {.startHeight = c.startHeight});
    Settle();
    std::vector<std::string> seen;
    Note(*figure, seen);
    Down({0, 1});
    Note(*figure, seen);
    // Twenty moves of 0.1 take the finger from x = 0 to x = 2, which is where the body is expected
    // after the release.
    for (int i = 1; i <= 20; ++i) {
        MoveTo({0.1f * i, 1});
        Note(*figure, seen);
    }
    Up();
    Note(*figure, seen);
    // The 90 sampled frames are reduced to changes: Fall, Fall, Land, Default adds three entries.
    // Default can appear again at the end because only the last entry is compared.
    for (const auto& s : StatesOver(*figure, 90))
        if (s != seen.back()) seen.push_back(s);
    EXPECT_THAT(seen, ElementsAreArray(c.states));
    EXPECT_TRUE(figure->isGrounded());
    EXPECT_NEAR(Body(*figure).x, 2, 0.05f);
    EXPECT_NEAR(Body(*figure).y, 0, 0.05f);
    EXPECT_THAT(Played(), Contains("CharacterGrab"));
}

// The lift decides the path after the release. With 0.5 the figure has a height to fall from and
// passes through Fall and Land, while with 0 it goes from Held straight to Default.
INSTANTIATE_TEST_SUITE_P(Heights, ReleaseTest,
                         ::testing::Values(ReleaseCase{"AboveTheFloor", 0.5f,
                                                       {"Default", "Pickup", "Held", "Fall", "Land", "Default"}},
                                           ReleaseCase{"OnTheFloor", 0, {"Default", "Pickup", "Held", "Default"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, PickupWaitsAFrameAndTakesTheFigureHomeFromAToy) {
    SceneObject& seat = world.CreateObject("Seat");
    seat.GetTransform().SetPosition({1, 0, 0});
    Character* figure = Figure("Pig");
    Settle();
    // Being under the seat is what makes the figure not free, the state that the pickup has to
    // undo.
    figure->GetObject().GetTransform().SetParent(&seat.GetTransform(), true);
    ASSERT_FALSE(figure->IsFree());
    Down({0, 1});
    // The press alone changes nothing yet; the pickup and the move back home are seen after the
    // following step.
    EXPECT_EQ(State(*figure), "Default");
    world.Step();
    EXPECT_TRUE(figure->IsFree());
    EXPECT_NEAR(figure->GetObject().GetTransform().Position().x, Body(*figure).x, 1e-4f);  // kept in place
    EXPECT_EQ(figure->lastPlayedAnimation(), A::Pickup);
    Up();
}

// A toy that takes the figure while the finger lets go decides what it plays.
TEST_F(CharacterTest, ReleasedIntoAToyPlaysNoFall) {
    SceneObject& toy = world.CreateObject("Tent");
    Character* figure = Figure("Pig");
    Settle();
    Down({0, 1});
    // Enough frames for Pickup to finish, so that the release starts from Held.
    world.Step(20);
    ASSERT_EQ(State(*figure), "Held");
    // The parent must change before the finger lifts, so that the release finds a figure that
    // already belongs to the toy. Held then stays, since neither Fall nor Default is started.
    figure->GetObject().GetTransform().SetParent(&toy.GetTransform(), true);
    Up();
    world.Step();
    EXPECT_EQ(State(*figure), "Held");
}

TEST_F(CharacterTest, DroppedOntoATableLandsOnIt) {
    SceneObject& table = MakeTable(world, "table", {3, 0.5f}, {2, 1});
    Character* figure = Figure("Cat");
    Settle();
    Down({0, 1});
    Drag({0, 1}, {3, 2}, 20);
    Up();
    const auto seen = StatesOver(*figure, 90);
    EXPECT_THAT(seen, Contains("Land"));
    EXPECT_EQ(seen.back(), "Default");
    // Landing at the right x is not enough: the collider recorded for the fall must be the table's
    // and not the floor's.
    EXPECT_EQ(figure->fallingOntoCollider(), table.GetComponent<BoxCollider>());
    EXPECT_NEAR(Body(*figure).x, 3, 0.05f);
    EXPECT_GT(Body(*figure).y, 0.5f);  // on the table's top, not its floor point
}

TEST_F(CharacterTest, HeldItemsAreUnselectableWhileCarried) {
    LinkJournal journal;
    Character* figure = Figure("Bird2", {.extend = [&](SceneObject& o) {
                                             o.AddComponent<FakeHands>().journal = &journal;
                                         }});
    Settle();
    Down({0, 1});
    world.Step();
    // The exact list shows that the hands were told once, and the later one that the release added
    // a single call to make the items selectable again.
    EXPECT_THAT(journal.selectable, ElementsAre(false));
    Up();
    world.Step(90);
    EXPECT_THAT(journal.selectable, ElementsAre(false, true));
    // The journal records the opposite sense: disabling the holdable is noted as drop disabled,
    // true, and enabling it as false.
    figure->SetHoldableEnabled(false);
    figure->SetHoldableEnabled(true);
    EXPECT_THAT(journal.dropDisabled, ElementsAre(true, false));
}

struct FreeCase {
    const char* name;
    float height;
    bool forceDefault;
    const char* state;
};

class FreeOurselfTest : public CharacterTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeOurselfTest, GoesHomeAndPlaysFallOnlyAboveTheFloor) {
    const FreeCase& c = GetParam();
    SceneObject& toy = world.CreateObject("Boat");
    SceneObject& hand = world.CreateObject("Hand");
    Character* figure = Figure("Wolf");
    Settle();
    ASSERT_TRUE(figure->TakeControl(&hand));
    figure->SetTargetHeight(c.height);
    world.Step(2);
    // The figure is put under the toy and set to Sit, so both its parent and its animation have
    // something to change from when it is freed.
    figure->GetObject().GetTransform().SetParent(&toy.GetTransform(), true);
    figure->PlayAnimation(A::Sit);
    world.Step();
    figure->FreeOurself(true, c.forceDefault);
    world.Step();
    EXPECT_TRUE(figure->IsFree());
    EXPECT_EQ(State(*figure), c.state);
}

// Height 1 leads to Fall and height 0 to Default. The third case has the height for a fall, but
// forceDefault overrides it.
INSTANTIATE_TEST_SUITE_P(Cases, FreeOurselfTest,
                         ::testing::Values(FreeCase{"Above", 1, false, "Fall"}, FreeCase{"OnFloor", 0, false, "Default"},
                                           FreeCase{"AboveForced", 1, true, "Default"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::Testing
