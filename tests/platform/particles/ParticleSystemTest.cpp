/*
 * Steps a world holding particle systems and checks their counts, positions, play state and
 * trigger calls. MakeSystem hands a test a stopped and empty system, so the particles counted come
 * from the test's own Emit, Play or Simulate calls. Counts that come from an emission rate are
 * compared with a tolerance of one particle.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTriggerListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// Sits on the particle system's own object, where the trigger call is delivered, and keeps the
// number of calls and the latest collider.
class TriggerCounter : public Component, public IParticleTriggerListener {
public:
    int calls = 0;
    Collider* last = nullptr;
    void OnParticleTrigger(ParticleSystem&, Collider& c) override {
        ++calls;
        last = &c;
    }
};

class ParticleTest : public ::testing::Test {
protected:
    // Stops and clears the system before returning it, since adding it to an active object has
    // already started it. With a parent the new object becomes its child, which the Simulate test
    // relies on.
    ParticleSystem& MakeSystem(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? parent->CreateChild(name) : world.CreateObject(name);
        // Added to an active object it starts at once, as data with playOnAwake would.
        auto& s = o.AddComponent<ParticleSystem>();
        EXPECT_TRUE(s.IsPlaying());
        s.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        return s;
    }
    TestWorld world;
};

TEST_F(ParticleTest, EmitPutsACountAtAPositionWithStartSizeAndColour) {
    ParticleSystem& s = MakeSystem("Crumbs");
    // No radius and no speed leave the override position as the only thing that places the
    // particles.
    s.shapeRadius = 0;
    s.startSpeed = {0, 0};
    ParticleSystem::EmitParams params;
    params.overridePosition = true;
    params.position = {3, 4, 0};
    params.overrideSize = true;
    params.startSize = 0.25f;
    params.overrideColor = true;
    params.startColor = {1, 0, 0, 1};
    s.Emit(params, 5);
    ASSERT_EQ(s.ParticleCount(), 5);
    for (const auto& p : s.Particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 3.0f);
        EXPECT_FLOAT_EQ(p.position.y, 4.0f);
        EXPECT_FLOAT_EQ(p.size, 0.25f);
        EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
    }
    EXPECT_FALSE(s.IsPlaying()) << "emitting by hand does not start the system";
}

TEST_F(ParticleTest, AStartGradientIsSampledPerParticleStepsIncluded) {
    ParticleSystem& s = MakeSystem("Confetti");
    s.startColor.mode = Gradient::Mode::Fixed;
    s.startColor.keys = {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}};
    s.Emit(200);
    int red = 0, blue = 0;
    for (const auto& p : s.Particles()) {
        // Each comparison adds 0 or 1; a blended colour would match neither and make the sum fall
        // short of 200.
        red += p.color == Color{1, 0, 0, 1};
        blue += p.color == Color{0, 0, 1, 1};
    }
    EXPECT_EQ(red + blue, 200) << "a stepped gradient gives only its keys' colours";
    // The keys split the gradient into equal halves, so about 100 of each colour are expected; 50
    // leaves ample room for chance.
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
}

TEST_F(ParticleTest, PlayEmitsAtItsRateAndStopLetsTheLiveOnesFinish) {
    ParticleSystem& s = MakeSystem("Steam");
    s.emissionRate = 20;
    s.startLifetime = {0.5f, 0.5f};
    s.Play();
    world.Step(30);  // half a second at 20 a second
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(s.IsEmitting());
    // 20 a second for 0.5 s gives 10, and the lifetime of 0.5 s then holds the count level.
    EXPECT_NEAR(s.ParticleCount(), 10, 1);
    s.emissionRateMultiplier = 2;
    world.Step(30);
    // After another half second the earlier particles have run out, leaving 40 * 0.5 = 20 from the
    // doubled rate.
    EXPECT_NEAR(s.ParticleCount(), 20, 1) << "twice the rate, the same lifetime";

    s.Stop();
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_FALSE(s.IsPlaying());
    const int live = s.ParticleCount();
    // Six steps are 0.1 s, shorter than the lifetime of 0.5 s, so some particles die and some
    // remain. The 30 steps after that outlast the youngest.
    world.Step(6);
    EXPECT_GT(s.ParticleCount(), 0);
    EXPECT_LT(s.ParticleCount(), live);
    world.Step(30);
    EXPECT_EQ(s.ParticleCount(), 0);

    s.Play();
    world.Step(30);
    s.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(s.ParticleCount(), 0);
}

TEST_F(ParticleTest, PauseFreezesAndClearEmpties) {
    ParticleSystem& s = MakeSystem("Bubbles");
    s.startSpeed = {1, 1};
    s.Play();
    world.Step(20);
    s.Pause();
    const int count = s.ParticleCount();
    // Taken by value, so the later comparison is with the position at the pause and not with the
    // live particle.
    const Vec2 at = s.Particles()[0].position;
    world.Step(20);
    EXPECT_TRUE(s.IsPaused());
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_EQ(s.ParticleCount(), count);
    EXPECT_EQ(s.Particles()[0].position, at);
    s.Play();
    EXPECT_TRUE(s.IsEmitting());
    s.Clear();
    EXPECT_EQ(s.ParticleCount(), 0);
}

TEST_F(ParticleTest, DeactivatingClearsAndReactivatingPlaysOnAwakeAgain) {
    ParticleSystem& s = MakeSystem("Smoke");
    s.Play();
    world.Step(30);
    ASSERT_GT(s.ParticleCount(), 0);
    s.GetObject().SetActive(false);
    EXPECT_EQ(s.ParticleCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
    world.Step(10);
    EXPECT_EQ(s.ParticleCount(), 0);
    // playOnAwake still has its default here, so activation starts the system again; with the
    // field off, the same toggle below leaves it stopped.
    s.GetObject().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    s.playOnAwake = false;
    s.GetObject().SetActive(false);
    s.GetObject().SetActive(true);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(ParticleTest, GravityAndSimulationSpeedMoveTheParticles) {
    struct Case {
        float gravity, speed, expectedY;
    } cases[] = {{0, 1, 0}, {1, 1, -0.5f * 9.81f * 0.25f}, {1, 2, -0.5f * 9.81f * 1.0f}};
    for (const Case& c : cases) {
        ParticleSystem& s = MakeSystem("Drop");
        s.startSpeed = {0, 0};
        s.shapeRadius = 0;
        s.gravityModifier = c.gravity;
        s.simulationSpeed = c.speed;
        s.Emit(1);
        // Fifty steps of 0.01 s make 0.5 s, which speed 2 turns into 1 s: the falls are 0.5 * 9.81
        // * 0.25 = 1.226 and 0.5 * 9.81 * 1 = 4.905.
        for (int i = 0; i < 50; ++i) world.Step(1, 0.01f);
        // Stepwise integration lands a little below the exact fall.
        EXPECT_NEAR(s.Particles()[0].position.y, c.expectedY, std::fabs(c.expectedY) * 0.03f + 1e-4f)
            << c.gravity << " " << c.speed;
    }
}

TEST_F(ParticleTest, SimulateRunsAheadWithTheChildren) {
    ParticleSystem& parent = MakeSystem("Fire");
    ParticleSystem& child = MakeSystem("Sparks", &parent.GetObject());
    parent.emissionRate = 10;
    child.emissionRate = 30;
    // Lifetimes of 10 s outlast the whole test, so no particle dies and each count is simply rate
    // times time.
    parent.startLifetime = child.startLifetime = {10, 10};
    parent.Simulate(1.0f);
    EXPECT_NEAR(parent.ParticleCount(), 10, 1);
    EXPECT_NEAR(child.ParticleCount(), 30, 1);
    EXPECT_TRUE(child.IsPaused()) << "it holds where the simulation left it";
    world.Step(30);
    EXPECT_NEAR(child.ParticleCount(), 30, 1);
    parent.Play();
    world.Step(30);
    // The parent's Play resumes the child too: 30 held particles plus 30 a second for half a
    // second make 45.
    EXPECT_NEAR(child.ParticleCount(), 45, 1) << "played on from there";
    // Passing false leaves the children out, and the parent drops what it had and starts from
    // zero.
    parent.Simulate(1.0f, false);
    EXPECT_NEAR(parent.ParticleCount(), 10, 1) << "a restart begins afresh";
    EXPECT_NEAR(child.ParticleCount(), 45, 1) << "the child was left alone";
}

TEST_F(ParticleTest, AParticleEnteringATriggerColliderIsDeliveredOnce) {
    SceneObject& cupObject = world.CreateObject("Cup");
    cupObject.GetTransform().SetPosition({0, -1, 0});
    auto& cup = cupObject.AddComponent<BoxCollider>();
    cup.SetIsTrigger(true);
    // The cup is 0.5 high around y = -1, so it spans -0.75 to -1.25.
    cup.SetSize({1, 0.5f});

    ParticleSystem& s = MakeSystem("Stream");
    auto& counter = s.GetObject().AddComponent<TriggerCounter>();
    s.triggerColliders.emplace_back(&cup);
    s.shapeRadius = 0;
    s.startSpeed = {0, 0};
    // The lifetime must exceed the 120 steps (2 s), or there would be no particle left to read at
    // the end.
    s.startLifetime = {3, 3};
    s.gravityModifier = 0.2f;  // falls through the cup and out of it
    s.Emit(1);
    world.Step(120);
    // The particle spends many steps inside the cup, so one call means that neither staying nor
    // leaving is reported.
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, &cup);
    EXPECT_LT(s.Particles()[0].position.y, -1.5f) << "it passed through";
}

}  // namespace
}  // namespace Orvel
