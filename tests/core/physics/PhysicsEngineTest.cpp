/*
 * Checks how an engine component turns requests into velocity changes on its rigidbody. A request
 * only sets a pending flag or direction; a later physics step applies it and clears it, so holding
 * a control down means asking again before each step. The tests therefore alternate requests and
 * steps, and read both the velocity and what is still pending.
 */
#include <gtest/gtest.h>

#include "core/physics/PhysicsEngine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// With the fixture's settings one step changes the speed by 2 * 0.02 = 0.04 when accelerating and
// by 5 * 0.02 = 0.1 when braking.
constexpr float kStep = 0.02f;

// A weightless cart driven by an engine; each PhysicsStep() is one frame with one physics step.
class PhysicsEngineTest : public ::testing::Test {
protected:
    PhysicsEngineTest() {
        SceneObject& o = world.CreateObject("cart");
        body = &o.AddComponent<Rigidbody>();
        // Without gravity the engine's work is the only change expected in the velocity.
        body->SetGravityScale(0);
        o.AddComponent<BoxCollider>();
        engine = &o.AddComponent<PhysicsEngine>();
        engine->power = 2;
        engine->brakePower = 5;
        engine->maxSpeed = 1;
    }
    void PhysicsStep(int n = 1) { world.Step(n, kStep); }
    Vec2 V() const { return body->Velocity(); }

    TestWorld world;
    Rigidbody* body = nullptr;
    PhysicsEngine* engine = nullptr;
};

TEST_F(PhysicsEngineTest, EachRequestGivesOneStepOfChange) {
    engine->Accelerate(true);
    PhysicsStep(5);
    // Five steps but one request: 0.04, not 0.2.
    EXPECT_NEAR(V().x, 2 * kStep, 1e-6f);
    EXPECT_FALSE(engine->moveForward.has_value());
    engine->Accelerate(false);
    engine->Accelerate(false);  // asked twice before a step: still one step's worth
    // Counted twice, the backward requests would leave 0.04 - 0.08 = -0.04 instead of 0.
    PhysicsStep(3);
    EXPECT_NEAR(V().x, 0, 1e-6f);
}

TEST_F(PhysicsEngineTest, HeldDownItReachesTheTopSpeedWithoutOvershooting) {
    // At 0.04 a step the top speed of 1 takes 25 steps; the other 15 show that the limit holds, as
    // without it the speed would reach 1.6.
    for (int i = 0; i < 40; ++i) {
        engine->Accelerate(false);
        PhysicsStep();
    }
    EXPECT_NEAR(V().x, -1, 1e-6f);
    EXPECT_EQ(V().y, 0);
}

TEST_F(PhysicsEngineTest, BrakingBringsTheWholeVelocityTowardsZero) {
    body->SetVelocity({0.6f, 0.8f});
    engine->Brake();
    PhysicsStep();
    EXPECT_NEAR(V().x, 0.6f * 0.9f, 1e-5f);  // 5 per second is 0.1 of its length 1
    EXPECT_NEAR(V().y, 0.8f * 0.9f, 1e-5f);
    // The remaining length of 0.9 is gone after about nine steps. The rest check that braking
    // stops at exactly zero and doesn't push the cart backwards.
    for (int i = 0; i < 20; ++i) {
        engine->Brake();
        PhysicsStep();
    }
    EXPECT_EQ(V(), (Vec2{0, 0}));
}

TEST_F(PhysicsEngineTest, AFullStopGoesFirstThenTheBrakeThenTheAcceleration) {
    body->SetVelocity({1, 0.5f});
    // Asked for in the reverse of the order in which they are served. One step serves one request
    // and leaves the others pending.
    engine->Accelerate(true);
    engine->Brake();
    engine->FullStop();
    PhysicsStep();
    EXPECT_EQ(V(), (Vec2{0, 0}));
    EXPECT_TRUE(engine->brake);
    EXPECT_TRUE(engine->moveForward.has_value());
    PhysicsStep();
    EXPECT_FALSE(engine->brake);
    // Still zero, so the acceleration did not slip in together with the brake; it gets the third
    // step.
    EXPECT_EQ(V(), (Vec2{0, 0}));
    PhysicsStep();
    EXPECT_NEAR(V().x, 2 * kStep, 1e-6f);
}

TEST_F(PhysicsEngineTest, SceneBindingsCallTheRequests) {
    auto& registry = ComponentRegistry::Global();
    ASSERT_TRUE(registry.Invoke(*engine, "Accelerate", true));
    PhysicsStep();
    EXPECT_NEAR(V().x, 2 * kStep, 1e-6f);
    ASSERT_TRUE(registry.Invoke(*engine, "FullStop", {}));
    ASSERT_TRUE(registry.Invoke(*engine, "Brake", {}));
    // Two steps, because the full stop uses up the first and the brake waits for the second.
    PhysicsStep(2);
    EXPECT_EQ(V(), (Vec2{0, 0}));
    EXPECT_FALSE(engine->brake);
}

TEST_F(PhysicsEngineTest, WithoutABodyItIsReportedAndDoesNothing) {
    auto& o = world.CreateObject("ghost");
    auto& lone = o.AddComponent<PhysicsEngine>();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "PhysicsEngine on 'ghost' needs a Rigidbody"));
    lone.Accelerate(true);
    PhysicsStep();
    // The request stays pending because, with no body, no step takes it up.
    EXPECT_TRUE(lone.moveForward.has_value());
}

}  // namespace
}  // namespace Orvel::Core
