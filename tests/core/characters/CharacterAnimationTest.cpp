/*
 * Checks which animation state a character ends in after its play, stop, override and reaction
 * calls. A fixture gives each test a settled figure, and the tests request an animation, step the
 * world so that the animator takes it up, and then compare the state's name. The parameterised
 * suite runs the same two checks over the four kinds of reaction: a round shows each one once, and
 * a busy figure ignores them.
 */
#include <set>

#include "tests/core/characters/CharacterFixture.h"

namespace Orvel::Core::Testing {
namespace {

using A = ECharacterAnimation;
using ::testing::ElementsAre;

class CharacterAnimation : public CharacterTest {
protected:
    void SetUp() override {
        figure = Figure("Cat");
        Settle();
    }
    Character* figure = nullptr;
};

TEST_F(CharacterAnimation, OverrideStandsInForDefaultUntilCleared) {
    figure->SetAnimationOverride(A::Dance_3);
    world.Step();
    EXPECT_EQ(State(*figure), "Default");  // setting it plays nothing
    figure->PlayAnimation(A::Default);
    world.Step();
    EXPECT_EQ(State(*figure), "Dance_3");
    EXPECT_EQ(figure->lastPlayedAnimation(), A::Dance_3);
    EXPECT_TRUE(figure->IsAnimationPlaying(A::Dance_3));
    figure->ClearAnimationOverride();
    world.Step();
    EXPECT_EQ(State(*figure), "Default");
    EXPECT_EQ(figure->lastPlayedAnimation(), A::Default);
}

TEST_F(CharacterAnimation, ClearingAfterAnotherAnimationOnlyRemovesTheOverride) {
    figure->SetAnimationOverride(A::Dance_3);
    figure->PlayAnimation(A::Default);
    figure->PlayAnimation(A::Eat);
    world.Step();
    // The override is no longer what is playing, so clearing it must not interrupt Eat; the next
    // request for Default then gives the real one.
    figure->ClearAnimationOverride();
    world.Step();
    EXPECT_EQ(State(*figure), "Eat");
    EXPECT_FALSE(figure->animationOverride());
    figure->PlayAnimation(A::Default);
    world.Step();
    EXPECT_EQ(State(*figure), "Default");
}

TEST_F(CharacterAnimation, NonePlaysOnlyWhenForced) {
    figure->PlayAnimation(A::Eat);
    world.Step();
    // Without force the request is dropped whole: the state and the last played animation both
    // stay at Eat.
    figure->PlayAnimation(A::None);
    world.Step();
    EXPECT_EQ(State(*figure), "Eat");
    EXPECT_EQ(figure->lastPlayedAnimation(), A::Eat);
    figure->PlayAnimation(A::None, 0, 0, true);
    world.Step();
    EXPECT_EQ(State(*figure), "None");
    // A state without clips answers what the caller asks for.
    EXPECT_FALSE(figure->IsAnimationPlaying(A::Eat));
    // The last argument is the answer for a state with no clips, and false when left out.
    EXPECT_TRUE(figure->IsAnimationPlaying(A::Eat, 0, true));
}

TEST_F(CharacterAnimation, StopAnimationPlaysTheEmptyStateAndPlayingSwitchesTheAnimatorOn) {
    figure->DisableAnimator();
    EXPECT_FALSE(figure->GetObject().GetComponent<Animator>()->Enabled());
    figure->PlayAnimation(A::Sit);
    // The animator is on right after the call, before a step.
    EXPECT_TRUE(figure->GetObject().GetComponent<Animator>()->Enabled());
    world.Step();
    EXPECT_EQ(State(*figure), "Sit");
    figure->StopAnimation();
    world.Step();
    EXPECT_EQ(State(*figure), "None");
}

TEST_F(CharacterAnimation, ATransitionTimeFadesInsteadOfJumping) {
    const Animator& animator = *figure->GetObject().GetComponent<Animator>();
    figure->PlayAnimation(A::Eat, 0.5f);
    // Three frames are 0.05 s into a fade of 0.5 s. The state already carries the new name while
    // the fade runs, so only IsInTransition tells a fade from a jump.
    world.Step(3);
    EXPECT_EQ(State(*figure), "Eat");
    EXPECT_TRUE(animator.IsInTransition());
    // 43 frames in all, about 0.72 s, are past the end of the fade.
    world.Step(40);
    EXPECT_FALSE(animator.IsInTransition());
    figure->PlayAnimation(A::Sit);
    world.Step();
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(CharacterAnimation, SwitchingOffResetsThePlaybackSpeed) {
    figure->SetPlaybackSpeed(2.5f);
    Animator& animator = *figure->GetObject().GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator.speed, 2.5f);
    figure->SetEnabled(false);
    // The speed is back at once, with no step between.
    EXPECT_FLOAT_EQ(animator.speed, 1);
}

// The set holds the states a reaction may show, and its size is also the number of draws in a
// round. play is a plain function pointer, so the lambdas given for it cannot capture.
struct ReactionCase {
    const char* name;
    void (*play)(Character&);
    std::set<std::string> states;
};

class ReactionTest : public CharacterAnimation, public ::testing::WithParamInterface<ReactionCase> {};

// Each reaction returns to Default by itself; a full round shows every reaction of its kind once.
TEST_P(ReactionTest, DrawsEveryReactionOnceBeforeRepeating) {
    const ReactionCase& c = GetParam();
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> shown;
        // As many draws as there are states: the set can only match if none came twice. For Scare,
        // three draws must give three different names. The rounds line up because the figure is
        // new and nothing was drawn before.
        for (size_t i = 0; i < c.states.size(); ++i) {
            c.play(*figure);
            world.Step();
            shown.insert(State(*figure));
            // Half a second lets the reaction end. The figure must be back at Default, or the next
            // call would be ignored and the round would come up short.
            world.Step(30);
            ASSERT_EQ(State(*figure), "Default");
        }
        EXPECT_EQ(shown, c.states) << "round " << round;
    }
}

TEST_P(ReactionTest, OnlyReactsFromDefault) {
    // Each busy animation replaces the one before, so no return to Default is needed in between.
    for (A busy : {A::Eat, A::Sit, A::Fall}) {
        figure->PlayAnimation(busy);
        world.Step();
        GetParam().play(*figure);
        world.Step();
        EXPECT_EQ(State(*figure), ToString(busy));
    }
}

// React and Cloth expect the same five states but go through different calls, so both are listed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReactionTest,
    ::testing::Values(ReactionCase{"Scare", [](Character& c) { c.PlayScareAnimation(); }, {"Scare_1", "Scare_2", "Scare_3"}},
                      ReactionCase{"React",
                                   [](Character& c) { c.PlayReactAnimation(); },
                                   {"HeadBob", "HeadBob2", "HeadBob3", "Swag", "SwagWave"}},
                      ReactionCase{"HeadBob", [](Character& c) { c.PlayHeadBobAnimation(); }, {"HeadBob", "HeadBob2", "HeadBob3"}},
                      ReactionCase{"Cloth",
                                   [](Character& c) { c.PlayClothReaction(); },
                                   {"HeadBob", "HeadBob2", "HeadBob3", "Swag", "SwagWave"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::Testing
