/*
 * Drives the tween manager through a test world with fixed frame lengths and compares the animated
 * values with ones worked out by hand. Easing curves are checked on their own first, as plain
 * functions of progress. The remaining tests share a fixture: each starts tweens through the
 * manager, steps the world, then reads the target, the tween's handle or the log. They cover
 * timing, killing, destroyed targets, looping, chaining and changes made to the manager from
 * inside its own callbacks.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TweenManager.h"

namespace Orvel {
namespace {

constexpr float kTenth = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    // Frames of a tenth of a second: every tween below lands on whole frames.
    void Frames(int n) { world.Step(n, kTenth); }
    Transform& Made(const char* name, Vec3 at = {}) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        return o.GetTransform();
    }

    TestWorld world;
    // Initialised from world, so it has to stay declared after it: members are built in
    // declaration order.
    TweenManager& tweens = world.GetModule<TweenManager>();
};

TEST(Easing, EveryCurveRunsFromZeroToOneAndIsFoundByItsName) {
    for (const auto& entry : kEaseTypeNames) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_NEAR(Ease(entry.value, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Ease(entry.value, 1.0f), 1.0f, 1e-5f);
        EaseType parsed{};
        ASSERT_TRUE(EaseFromName(entry.name, parsed));
        EXPECT_EQ(parsed, entry.value);
    }
    // A value-initialised EaseType is therefore Linear.
    EXPECT_EQ(static_cast<int>(EaseType::Linear), 0);
    EaseType unused{};
    EXPECT_FALSE(EaseFromName("OutBouncy", unused));
}

TEST(Easing, ShapesMatchTheirFamilies) {
    struct Case {
        EaseType ease;
        // Expected values follow from the curve formulas: InOutCubic at 0.25 is 4 * 0.25^3 =
        // 0.0625, OutSine at 1/3 is sin(30 degrees) = 0.5, InExpo at 0.5 is 2^-5, and OutCirc at
        // 0.4 is sqrt(1 - 0.6^2) = 0.8.
        float t, expected;
    } cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},       {EaseType::InQuad, 0.5f, 0.25f},     {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutCubic, 0.25f, 0.0625f}, {EaseType::InCubic, 0.5f, 0.125f}, {EaseType::OutSine, 1.0f / 3, 0.5f},
        {EaseType::InOutQuint, 0.5f, 0.5f},   {EaseType::InExpo, 0.5f, 1.0f / 32}, {EaseType::OutCirc, 0.4f, 0.8f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Ease(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
    // Back dips below the start; elastic overshoots the end.
    EXPECT_LT(Ease(EaseType::InBack, 0.2f), 0.0f);
    EXPECT_GT(Ease(EaseType::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweenTest, AnOutBounceEaseGoesThroughItsBounces) {
    float value = 0;
    // The value is a local reached through the getter and setter; the object passed first is what
    // the tween belongs to.
    tweens.Float(world.CreateObject("Holder"), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .Ease("OutBounce");
    // The bounce curve's own landmarks: the first drop, the second bounce's top, near the end.
    struct Sample {
        // Frames to add since the previous sample, not a total: the checks fall at 2, 5, 9 and 10
        // frames. At progress 0.2 the first drop gives 7.5625 * 0.2^2 = 0.3025.
        int frames;
        float expected;
    } samples[] = {{2, 0.3025f}, {3, 0.765625f}, {4, 0.988125f}, {1, 1.0f}};
    int at = 0;
    for (const Sample& s : samples) {
        Frames(s.frames);
        at += s.frames;
        EXPECT_NEAR(value, s.expected, 1e-4f) << "after " << at << " frames";
    }
}

TEST_F(TweenTest, ADelayedTweenTakesItsStartValueWhenItStarts) {
    Transform& t = Made("Box");
    tweens.MoveLocal(t, {10, 0, 0}, 1.0f).Delay(0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.0f) << "nothing moves during the delay";
    t.SetLocalPosition({4, 0, 0});  // moved by something else before the tween starts
    Frames(2);                      // the delay ends at the end of this frame: progress 0
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 1e-4f);
    Frames(5);
    // Six units remain from x = 4, so half-way is 4 + 6 * 0.5 = 7. A start value taken when the
    // tween was created would give 5 instead.
    EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-4f) << "half-way from where it started, not from 0";
    Frames(5);
    EXPECT_NEAR(t.LocalPosition().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, KillingStopsWithOrWithoutCompletion) {
    struct Case {
        bool complete;
        // Three tenths of the way to 10 is 3, where a plain kill leaves the box. Killing with
        // completion jumps to 10 and runs the callback once.
        float expectedX;
        int expectedCalls;
    } cases[] = {{false, 3.0f, 0}, {true, 10.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "with completion" : "without completion");
        Transform& t = Made("Box");
        int calls = 0;
        TweenHandle h = tweens.MoveLocal(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
        Frames(3);  // each frame from the first advances it a tenth
        EXPECT_TRUE(tweens.Kill(h, c.complete));
        EXPECT_FALSE(tweens.IsRunning(h));
        EXPECT_NEAR(t.LocalPosition().x, c.expectedX, 1e-4f);
        Frames(10);
        EXPECT_NEAR(t.LocalPosition().x, c.expectedX, 1e-4f) << "a killed tween moves nothing more";
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_FALSE(tweens.Kill(h)) << "killing twice is refused";
    }
}

TEST_F(TweenTest, KillingATargetEndsEveryTweenOnTheObjectAndNoOther) {
    Transform& a = Made("A");
    Transform& b = Made("B");
    auto& renderer = a.Owner().AddComponent<SpriteRenderer>();
    tweens.MoveLocal(a, {1, 0, 0}, 1.0f);
    tweens.Fade(renderer, 0.0f, 1.0f);
    TweenHandle other = tweens.MoveLocal(b, {1, 0, 0}, 1.0f);
    // The two tweens act on different components, a transform and a renderer, yet both count
    // because they are matched by owning object.
    EXPECT_EQ(tweens.KillTarget(a.Owner()), 2);
    EXPECT_TRUE(tweens.IsRunning(other));
    Frames(10);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(renderer.color.a, 1.0f);
    EXPECT_NEAR(b.LocalPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Transform& t = Made("Box");
    int calls = 0;
    TweenHandle h = tweens.Scale(t, {2, 2, 1}, 1.0f).OnComplete([&] { ++calls; });
    Frames(2);
    world.Destroy(t.Owner());
    Frames(20);
    // The transform reference must not be used once its object is destroyed, so the outcome is
    // read from the handle, the running count, the callback and the log.
    EXPECT_FALSE(tweens.IsRunning(h));
    EXPECT_EQ(tweens.RunningCount(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.log.Count(LogLevel::Warning) + world.log.Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, RotationGoesTheShortWayUnlessToldNot) {
    struct Case {
        RotateMode mode;
        // From 350 to 10 the short way is +20 degrees, passing 360 (the same as 0) half-way. The
        // full way is -340, which is at 180 half-way.
        float halfWay;
    } cases[] = {{RotateMode::Shortest, 0.0f}, {RotateMode::Full, 180.0f}};
    for (const Case& c : cases) {
        Transform& t = Made("Wheel");
        t.SetLocalRotation(350);
        tweens.RotateLocal(t, 10, 1.0f, c.mode);
        Frames(5);
        // Wrapping the difference makes 360 and 0 compare as equal.
        EXPECT_NEAR(Math::WrapAngle(t.LocalRotation() - c.halfWay), 0.0f, 1e-3f) << int(c.mode);
    }
}

TEST_F(TweenTest, APhysicsStepTweenAdvancesOnlyWithThePhysicsSteps) {
    Transform& t = Made("Body");
    // The duration is ten physics steps of 0.02 s, so each step moves x by 0.1 however long the
    // frame is.
    tweens.MoveLocal(t, {1, 0, 0}, 0.2f).InPhysicsStep();
    world.Step(1, 0.01f);  // no physics step is owed yet
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.0f);
    world.Step(1, 0.01f);  // one step of 0.02 s: a tenth of the way
    EXPECT_NEAR(t.LocalPosition().x, 0.1f, 1e-4f);
    world.Step(1, 0.03f);  // one more step; the rest of the frame is owed to the next
    EXPECT_NEAR(t.LocalPosition().x, 0.2f, 1e-4f);
}

TEST_F(TweenTest, ColourAlphaFieldsAndAccessorsAreTweened) {
    SceneObject& o = world.CreateObject("Sign");
    auto& renderer = o.AddComponent<SpriteRenderer>();
    auto& animator = o.AddComponent<Animator>();
    Vec3 anchored{0, 0, 0};
    tweens.Color(renderer, {0, 0, 1, 1}, 1.0f);
    tweens.Field(animator, "speed", 3.0f, 1.0f);
    // The tween reads and writes the local by reference, so anchored has to outlive the frames
    // stepped below.
    tweens.Vector(o, [&] { return anchored; }, [&](Vec3 v) { anchored = v; }, {100, 50, 0}, 1.0f);
    Frames(5);
    // Half-way from white to blue, red has dropped from 1 to 0.5 while blue stays at 1.
    EXPECT_NEAR(renderer.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer.color.b, 1.0f, 1e-4f);
    EXPECT_NEAR(animator.speed, 2.0f, 1e-4f);
    EXPECT_NEAR(anchored.x, 50.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, 25.0f, 1e-3f);

    // A field that cannot be tweened still returns a builder, but its handle tests false and the
    // warning names the component and field.
    EXPECT_FALSE(tweens.Field(animator, "controller", 1.0f, 1.0f).Handle());
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "Animator.controller"));
}

TEST_F(TweenTest, AShakeMovesAboutAndEndsWhereItBegan) {
    Transform& t = Made("Camera", {1, 2, 0});
    tweens.Shake(t, 0.5f, 1.0f, 10);
    float farthest = 0;
    // Nine frames stay within the one-second shake, so each offset is sampled while it is still in
    // motion.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        Vec2 off = Vec2(t.LocalPosition()) - Vec2{1, 2};
        EXPECT_LE(off.Length(), 0.5f + 1e-4f);
        farthest = std::max(farthest, off.Length());
    }
    // The upper bound alone would also pass for a shake that never moved.
    EXPECT_GT(farthest, 0.1f);
    Frames(3);
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-5f);
}

TEST_F(TweenTest, ACompletionCallbackCanChainTheNextTween) {
    Transform& t = Made("Box");
    bool second = false;
    // The callback starts a new tween while the manager is finishing the old one. Both lambdas
    // refer to locals of the test body, which stay alive through the frames below.
    tweens.MoveLocal(t, {1, 0, 0}, 0.2f).OnComplete([&] {
        tweens.MoveLocal(t, {1, 1, 0}, 0.2f).OnComplete([&] { second = true; });
    });
    // The two tweens need two frames each; the rest is slack for the hand-over between them.
    Frames(8);
    EXPECT_TRUE(second);
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4f);
}

TEST_F(TweenTest, AYoyoLoopComesBack) {
    Transform& t = Made("Bob");
    // A count of -1 loops without end: five frames go up, five come back, and the handle is still
    // running afterwards.
    TweenHandle h = tweens.MoveLocal(t, {0, 1, 0}, 0.5f).Loops(-1, LoopMode::Yoyo);
    Frames(5);
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(tweens.IsRunning(h));
}

}  // namespace
}  // namespace Orvel

namespace Orvel {
namespace {

TEST_F(TweenTest, ASetterThatKillsItsTweenAndStartsOthersEndsItWithoutCompletion) {
    SceneObject& holder = world.CreateObject("Holder");
    bool completed = false;
    // Declared ahead of the setter, which captures it by reference, and assigned once the tween
    // exists. The setter therefore sees the real handle by the time it needs to kill it.
    TweenHandle self;
    auto set = [&](float v) {
        // Does nothing until the last value arrives, so the kill happens inside the very update
        // that would otherwise complete the tween.
        if (v < 1.0f) return;
        tweens.Kill(self);
        // Enough new tweens to move the manager's records elsewhere in memory.
        for (int i = 0; i < 64; ++i) tweens.Float(holder, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    };
    self = tweens.Float(holder, [] { return 0.0f; }, set, 1.0f, 0.2f).OnComplete([&] { completed = true; });
    // The end is due on the second frame; the third would show a killed tween calling its setter
    // again.
    Frames(3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsRunning(self));
    // Exactly 64 means the setter passed its early return once; a second pass would leave 128. The
    // new tweens last a second, so none has finished yet.
    EXPECT_EQ(tweens.RunningCount(), 64);
}

}  // namespace
}  // namespace Orvel
