/*
 * Steps the fixture's figure frame by frame and compares state names, normalised time, positions,
 * fields and calls with values worked out from the clip keys. A state's first evaluation shows its
 * start without advancing, so after n frames at normal speed n - 1 tenths of a second have passed.
 * Play and CrossFade are requests that the next evaluation carries out, which is why tests run a
 * frame before checking them. The later tests bring their own controllers for events, swaps and
 * missing objects.
 */
#include "tests/platform/animation/AnimatorFixture.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Testing {

// The controller's JSON names the component, its field and its operations as strings; this ties
// those strings to the members. A renamed string must be changed in the fixture's text too.
ORVEL_REGISTER_COMPONENT(AnimProbe) {
    type.Field("amount", &AnimProbe::amount).Operation("Ping", &AnimProbe::Ping).Operation("Say", &AnimProbe::Say);
}

namespace {

// Plays a state in its update and records what the late update of the same frame sees.
class PlayInUpdate : public Component {
public:
    Animator* animator = nullptr;
    // The default of -1 stands for no frame until a test picks one.
    int playOnFrame = -1;
    std::string seenState;
    float seenX = -1;
    void OnUpdate() override {
        if (Time::FrameCount() == playOnFrame) animator->Play("Wave");
    }
    void OnLateUpdate() override {
        // Leaves the record alone on other frames, so a later frame can't overwrite what was seen.
        if (Time::FrameCount() != playOnFrame) return;
        seenState = animator->CurrentStateName();
        seenX = GetTransform().LocalPosition().x;
    }
};

TEST_F(AnimatorTest, EachLayerShowsItsDefaultStateWithItsClips) {
    Frames(1);
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->CurrentStateHash(0), AnimatorHash("Idle"));
    EXPECT_EQ(animator->CurrentStateName(1), "Plain");
    // Room for more clips than expected, so the returned count shows how many were really playing.
    Animator::ClipInfo clips[4];
    ASSERT_EQ(animator->GetCurrentClips(0, clips), 1);
    EXPECT_EQ(clips[0].clip->name, "idle");
    EXPECT_FLOAT_EQ(clips[0].clip->length, 1.0f);
    EXPECT_EQ(animator->CurrentStateName(5), "") << "a layer that is not there has no state";
}

TEST_F(AnimatorTest, NormalisedTimeCountsPassesOverFrames) {
    // The first evaluation shows the start; each later one advances a tenth of the one-second clip.
    struct Step {
        int frames;
        // The whole part counts finished passes and the fraction is the place in the current one,
        // so 1.4 is 0.4 into the second pass.
        float normalized;
    } steps[] = {{1, 0.0f}, {4, 0.4f}, {10, 1.4f}};
    // Frames add up across the steps: 1, then 5, then 15 in total, which gives 0, 4 and 14 tenths
    // of a second.
    for (const Step& s : steps) {
        Frames(s.frames);
        EXPECT_NEAR(animator->NormalizedTime(0), s.normalized, 1e-4f);
    }
    animator->speed = 2;
    // A tenth of a second at speed 2 adds 0.2 to the 1.4 reached above.
    Frames(1);
    EXPECT_NEAR(animator->NormalizedTime(0), 1.6f, 1e-4f) << "the animator's speed scales time";
}

TEST_F(AnimatorTest, AnExitTimeTransitionMovesOnAfterTwoPasses) {
    // Twenty frames advance nineteen tenths, so normalised time is 1.9, just short of the exit
    // time.
    Frames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Frames(1);  // normalised time reaches 2
    EXPECT_EQ(animator->CurrentStateName(), "Wave");
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(probe.words, std::vector<std::string>{"hello"}) << "the new state's event at its start";
}

TEST_F(AnimatorTest, ACrossFadeBlendsOverItsSeconds) {
    Frames(2);
    animator->CrossFade("Wave", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "it takes effect at the next evaluation";
    // The fade's first frame has weight 0, so x is still Idle's 0. Two frames later 0.2 s of the
    // 0.5 s have gone, so x is 0.4 of the way from 0 to 10. After three more the fade is complete.
    // The target already counts as the current state on the first of these frames.
    struct Step {
        int frames;
        float x;
        bool inTransition;
    } steps[] = {{1, 0.0f, true}, {2, 4.0f, true}, {3, 10.0f, false}};
    for (const Step& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(animator->CurrentStateName(), "Wave");
        EXPECT_NEAR(X(), s.x, 1e-3f);
        EXPECT_EQ(animator->IsInTransition(), s.inTransition);
    }
}

TEST_F(AnimatorTest, AStatePlayedInAnUpdateShowsInThatFramesLateUpdate) {
    auto& player = figure.AddComponent<PlayInUpdate>();
    player.animator = animator;
    // Leaves a few frames of Idle before the play, and falls within the four frames run below.
    player.playOnFrame = static_cast<int>(Time::FrameCount()) + 3;
    Frames(4);
    EXPECT_EQ(player.seenState, "Wave");
    // Idle would have left x at 0. Reading 10 means the animator evaluates after updates and
    // before late updates of the same frame.
    EXPECT_FLOAT_EQ(player.seenX, 10.0f);
}

TEST_F(AnimatorTest, PlayStartsAStateFromTheStartEveryTime) {
    animator->Play("Wave");
    Frames(5);
    // Four advances of 0.1 s make 0.4 s, a fifth of Wave's two seconds.
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f);
    // Wave is already the current state here, so this checks that playing it again restarts it
    // instead of being ignored.
    animator->Play("Wave");
    Frames(1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_EQ(probe.words.size(), 2u) << "the start event runs again";
}

TEST_F(AnimatorTest, EventsCallTheOperationWithItsArgumentOncePerPass) {
    Frames(6);  // normalised time 0.5
    EXPECT_EQ(probe.pings, std::vector<int>{7});
    // Brings normalised time to 1.4, one frame before the event at 0.5 comes round in the second
    // pass.
    Frames(9);
    EXPECT_EQ(probe.pings.size(), 1u);
    Frames(1);  // 1.5
    EXPECT_EQ(probe.pings, (std::vector<int>{7, 7}));
}

TEST_F(AnimatorTest, SpriteLabelActiveFlagColourAndFieldFollowTheirKeys) {
    Frames(1);
    EXPECT_EQ(head.GetComponent<SpriteResolver>()->GetLabel(), "Happy");
    EXPECT_EQ(head.GetComponent<SpriteRenderer>()->sprite, happy);
    EXPECT_TRUE(dot.ActiveSelf());
    // Seven frames in total, so 0.6 s. The label and the active flag have switched at their 0.5 s
    // keys, while the numbers are interpolated: alpha is 1 - 0.6 and the amount is 0.6 * 4.
    Frames(6);  // 0.6
    EXPECT_EQ(head.GetComponent<SpriteResolver>()->GetLabel(), "Sad");
    EXPECT_EQ(head.GetComponent<SpriteRenderer>()->sprite, sad);
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_NEAR(head.GetComponent<SpriteRenderer>()->color.a, 0.4f, 1e-4f);
    EXPECT_NEAR(probe.amount, 2.4f, 1e-4f);
}

TEST_F(AnimatorTest, ABlendTreeMixesItsClipsByTheParameter) {
    animator->Play("Hold");
    // Blend lies a quarter of the way between the thresholds 0 and 1, so the left clip weighs 0.75
    // and the right 0.25. The mixed x is 0.75 * 0 + 0.25 * 10 = 2.5.
    ASSERT_TRUE(animator->SetFloat("Blend", 0.25f));
    Frames(1);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    Animator::ClipInfo clips[4];
    ASSERT_EQ(animator->GetCurrentClips(0, clips), 2);
    EXPECT_NEAR(clips[0].weight, 0.75f, 1e-5f);
    // An unknown parameter is refused through the return value and also logged.
    EXPECT_FALSE(animator->SetFloat("Speed", 1));
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "no parameter 'Speed'"));
}

TEST_F(AnimatorTest, ReactivatingTheObjectResetsButSwitchingTheComponentOffFreezes) {
    animator->Play("Wave");
    Frames(4);
    // Wave is 0.3 s in at this point. The one frame after switching on makes 0.4 s, or 0.2 of the
    // clip; had the five frames off counted, it would be 0.45.
    animator->SetEnabled(false);
    Frames(5);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Wave");
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f) << "frozen while off, then goes on";

    // Deactivating the object, unlike disabling the component, drops the played state: the
    // animator comes back in Idle at time 0.
    figure.SetActive(false);
    Frames(1);
    figure.SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnUnknownStateOrEventNameIsAWarningOnce) {
    animator->Play("Dance");
    animator->Play("Dance");
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "no state 'Dance'"), 1);

    std::string error;
    // Nothing on the Beeper object offers an operation called Beep. The clip lasts 0.2 s and
    // loops, so its event falls due at 0.1, 0.3, 0.5, 0.7 and 0.9 s within the ten frames, and
    // still only one warning may appear.
    auto beeper = ParseAnimatorController(R"({"layers": [{"states": [{"name": "Beep", "clip":
        {"length": 0.2, "loop": true, "events": [{"time": 0.1, "function": "Beep"}]}}]}]})",
                                          "beeper.json", "beeper", nullptr, error);
    ASSERT_TRUE(beeper) << error;
    auto& other = world.CreateObject("Beeper").AddComponent<Animator>();
    other.controller = Asset<AnimatorController>("beeper", beeper);
    Frames(10);  // five passes
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Animation event 'Beep'"), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// Swaps its animator's controller when an event calls it.
class ControllerSwap : public Component {
public:
    Asset<AnimatorController> next;
    void Swap() { GetObject().GetComponent<Animator>()->controller = next; }
};

ORVEL_REGISTER_COMPONENT(ControllerSwap) { type.Operation("Swap", &ControllerSwap::Swap); }

TEST_F(AnimatorTest, AnEventMaySetAnotherControllerWhileItsClipsAreInUse) {
    std::string error;
    // Both events fall at 0.1 s, so Ping is called from the clip of a controller that Swap has
    // just replaced.
    auto swapping = ParseAnimatorController(R"({"layers": [{"states": [{"name": "Go", "clip":
        {"length": 1, "events": [{"time": 0.1, "function": "Swap"}, {"time": 0.1, "function": "Ping", "argument": 3}]}}]}]})",
                                            "swap.json", "swap", nullptr, error);
    ASSERT_TRUE(swapping) << error;
    auto& swap = figure.AddComponent<ControllerSwap>();
    // Keeps the figure's usual controller for the swap, so it has to be read before the next line
    // replaces it.
    swap.next = animator->controller;
    // Moved rather than copied: a reference left in this function would keep the controller alive
    // through the swap, and the test would no longer show that its remaining events can run.
    animator->controller = Asset<AnimatorController>("swap", std::move(swapping));  // held by the animator alone
    // The first frame shows time 0 and the second reaches 0.1 s, where both events are due.
    Frames(2);
    EXPECT_EQ(probe.pings, std::vector<int>{3}) << "the events after the swap still run";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the new controller starts at its default state";
}

}  // namespace
}  // namespace Orvel::Testing

namespace Orvel::Testing {
namespace {

TEST_F(AnimatorTest, AHugeSpeedCallsAFewPassesOfEventsAndGoesOn) {
    Frames(1);
    // A single frame now spans about 1e29 passes of Idle. Calling its event once for each would
    // never finish, so the number of calls has to be capped.
    animator->speed = 1e30f;
    Frames(2);
    EXPECT_LE(probe.pings.size(), 20u);
    EXPECT_EQ(animator->CurrentStateName(), "Wave") << "the exit time was passed at once";
}

}  // namespace
}  // namespace Orvel::Testing

namespace Orvel::Testing {
namespace {

TEST(AnimatorBinding, ANodeMissingAtBindingIsReportedOnceAndRebindFindsItLater) {
    TestWorld world;
    std::string error;
    auto controller = ParseAnimatorController(R"({"layers": [{"states": [{"name": "Spin", "clip":
        {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}}]}]})",
                                              "spin.json", "spin", nullptr, error);
    ASSERT_TRUE(controller) << error;
    SceneObject& figure = world.CreateObject("Figure");
    auto& animator = figure.AddComponent<Animator>();
    animator.controller = Asset<AnimatorController>("spin", controller);
    // Three evaluations with Arm missing must give one warning, not one per frame.
    world.Step(3, 0.25f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "no object 'Arm'"), 1);

    SceneObject& arm = figure.CreateChild("Arm");
    // Creating the child is not enough by itself here: Rebind makes the animator look up its paths
    // again, and it also starts the default state over.
    animator.Rebind();
    world.Step(1, 0.25f);  // the default state again, from its start
    world.Step(1, 0.25f);
    // The second step is 0.25 s into the turn from 0 to 90 degrees, which is 22.5.
    EXPECT_NEAR(arm.GetTransform().LocalRotation(), 22.5f, 1e-3f);
}

}  // namespace
}  // namespace Orvel::Testing
