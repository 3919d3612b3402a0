/*
 * Checks how a figure deals with belts: which of them may catch it after a landing, and what
 * landing, a grab and falling off do to its state. A fake belt notes the names of riders it is
 * told to let go. Tests call the figure's belt methods directly and step the world to see the
 * outcome.
 */
#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

class FakeBelt : public Component, public ICharacterBelt {
public:
    int group = 0;
    std::vector<std::string> stopped;
    int beltGroup() const override { return group; }
    void StopFollowing(PhysicsObject& rider) override { stopped.push_back(rider.GetObject().Name()); }
};

class CharacterBelt : public CharacterTest {
protected:
    FakeBelt& Belt(const std::string& name, int group) {
        auto& b = world.CreateObject(name).AddComponent<FakeBelt>();
        b.group = group;
        return b;
    }
};

TEST_F(CharacterBelt, AfterLandingOnlyTheSameBeltOrAnotherGroupCatchesTheFigure) {
    Character* figure = Figure("Wolf");
    Settle();
    FakeBelt& first = Belt("first", 1);
    FakeBelt& sameGroup = Belt("sameGroup", 1);
    FakeBelt& otherGroup = Belt("otherGroup", 2);
    EXPECT_EQ(figure->castLayer(), 131072u);
    // No belt has been landed on yet, so the group plays no part and each one is accepted.
    for (FakeBelt* b : {&first, &sameGroup, &otherGroup}) EXPECT_TRUE(figure->AcceptsBelt(*b)) << b->GetObject().Name();
    figure->OnBeltLand(first);
    EXPECT_TRUE(figure->AcceptsBelt(first));
    EXPECT_FALSE(figure->AcceptsBelt(sameGroup));
    EXPECT_TRUE(figure->AcceptsBelt(otherGroup));
    // A belt that is gone counts as none.
    world.Destroy(first.GetObject());
    // The reference first must not be used after this step; with that belt gone, group 1 no longer
    // blocks sameGroup.
    world.Step();
    EXPECT_TRUE(figure->AcceptsBelt(sameGroup));
}

TEST_F(CharacterBelt, LandingRestsUnfrozenAndAFingerTakesItOffTheBelt) {
    Character* figure = Figure("Wolf");
    Settle();
    FakeBelt& belt = Belt("belt", 0);
    figure->PlayAnimation(ECharacterAnimation::Fall);
    figure->OnBeltLand(belt);
    world.Step();
    EXPECT_EQ(State(*figure), "Land");
    EXPECT_EQ(figure->state(), PhysicsState::Asleep);
    EXPECT_EQ(figure->lastBelt(), &belt);
    // The press hits the middle of the figure's box, which is 1 wide and 2 high with its foot at
    // the origin.
    Down({0, 1});
    EXPECT_THAT(belt.stopped, ::testing::ElementsAre("Wolf"));
    EXPECT_EQ(figure->lastBelt(), nullptr);
    Up();
    world.Step(60);
    EXPECT_THAT(belt.stopped, ::testing::ElementsAre("Wolf"));  // told once
}

TEST_F(CharacterBelt, FallingOffWakesUprightAndFalls) {
    Character* figure = Figure("Wolf");
    Settle();
    FakeBelt& belt = Belt("belt", 0);
    figure->OnBeltLand(belt);
    // Tilted first, so that the return to 0 can be seen.
    figure->GetObject().GetTransform().SetLocalRotation(30);
    figure->OnBeltFallOff();
    world.Step();
    EXPECT_FLOAT_EQ(figure->GetObject().GetTransform().LocalRotation(), 0);
    EXPECT_EQ(State(*figure), "Fall");
    EXPECT_NE(figure->state(), PhysicsState::Asleep);
}

}  // namespace
}  // namespace Orvel::Core::Testing
