#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/physics/PhysicsConveyor.h"
#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

// A belt from x -3 to 3 and y -1 to 1 moving +x at 1 unit per second, with objects resting on
// y -0.5.
class ConveyorTest : public DragTest {
protected:
    ConveyorTest() {
        SceneObject& o = world.CreateObject("belt");
        o.SetLayer(kAreaLayer);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({6, 2});
        box.SetIsTrigger(true);
        belt = &o.AddComponent<PhysicsConveyor>();
    }
    // A draggable toy put down on the belt; it arrives in the next physics step.
    PhysicsObject& Arrive(const std::string& name, float x) {
        PhysicsObject& o = *Draggable(name, {x, -0.5f}).physicsObject();
        world.Step(3);
        return o;
    }
    bool Waiting(PhysicsObject& o) const { return belt->IsWaiting(o); }
    bool Moving(PhysicsObject& o) const { return belt->IsMoving(o); }

    PhysicsConveyor* belt = nullptr;
};

TEST_F(ConveyorTest, TwoObjectsWaitAndAThirdStartsTheFirstMoving) {
    PhysicsObject& a = Arrive("a", -2.5f);
    PhysicsObject& b = Arrive("b", -1.2f);
    world.StepSeconds(1);
    EXPECT_TRUE(Waiting(a));
    EXPECT_TRUE(Waiting(b));
    EXPECT_NEAR(Body(a).x, -2.5f, 1e-5f);
    EXPECT_FALSE(a.isRemoteControlled());

    PhysicsObject& c = Arrive("c", 0.1f);
    EXPECT_TRUE(Moving(a));
    EXPECT_TRUE(Waiting(b));
    EXPECT_TRUE(Waiting(c));
    const float start = Body(a).x;
    world.StepSeconds(1);
    EXPECT_TRUE(a.IsController(&belt->GetObject()));
    EXPECT_FALSE(a.isExclusiveControl());
    EXPECT_NEAR(Body(a).x - start, 1, 0.05f);  // 1 unit per second, give or take a frame
    EXPECT_NEAR(Body(a).y, -0.5f, 1e-5f);
    EXPECT_NEAR(Body(b).x, -1.2f, 1e-5f);
    EXPECT_NEAR(Body(c).x, 0.1f, 1e-5f);
}

class ConveyorExitTest : public ConveyorTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(ConveyorExitTest, AnObjectThatLeavesTheBoundsIsLetGoWithItsPush) {
    const Vec2 push = GetParam();
    belt->speed = 3;
    belt->exitPush = push;
    PhysicsObject& a = Arrive("a", 2);
    Arrive("b", 0);
    Arrive("c", -2);
    ASSERT_TRUE(Moving(a));
    // Its box leaves the belt once its centre is past 3.5.
    while (Moving(a)) {
        ASSERT_LT(Body(a).x, 3.6f);
        world.Step();
    }
    EXPECT_FALSE(Waiting(a));
    EXPECT_FALSE(a.isRemoteControlled());
    EXPECT_GE(Body(a).x, 3.5f - 0.06f);
    const float left = Body(a).x;
    world.StepSeconds(1);
    // The push moves it on until it settles again on its floor point.
    EXPECT_TRUE(a.isSleeping());
    EXPECT_NEAR(Body(a).y, -0.5f, 0.01f);  // let go at height 0 it may sink by one step's fall
    if (push == Vec2{})
        EXPECT_NEAR(Body(a).x, left, 1e-5f);
    else
        EXPECT_GT(Body(a).x, left + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Pushes, ConveyorExitTest, ::testing::Values(Vec2{0, 0}, Vec2{4, 0}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             return "Push" + std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST_F(ConveyorTest, AnObjectThrownUpIsNotCarriedWhileItRises) {
    PhysicsObject& thrown = Arrive("thrown", -2);
    Arrive("a", 0);
    // Thrown up from the belt: lifted, let go and given an upward push.
    SceneObject& thrower = world.CreateObject("thrower");
    ASSERT_TRUE(thrown.TakeControl(&thrower));
    thrown.SetTargetHeight(0.2f);
    world.Step(2);
    ASSERT_TRUE(thrown.ReleaseControl(&thrower));
    thrown.SetTargetHeight(0);
    thrown.AddForce({0, 3});
    world.Step(2);
    ASSERT_GT(thrown.GetVelocity().y, 0);
    Arrive("b", 2);  // the third: the oldest, the thrown one, is to move
    ASSERT_TRUE(Moving(thrown));
    int risingFrames = 0;
    while (thrown.GetVelocity().y > 0) {
        EXPECT_FALSE(thrown.isRemoteControlled());
        EXPECT_NEAR(Body(thrown).x, -2, 1e-5f);
        world.Step();
        ++risingFrames;
    }
    EXPECT_GT(risingFrames, 5);
    // Coming down it lands first, then it is taken and carried on the belt, not above it.
    EXPECT_FALSE(thrown.isRemoteControlled());
    world.StepSeconds(1);
    EXPECT_TRUE(thrown.IsController(&belt->GetObject()));
    EXPECT_GT(Body(thrown).x, -2 + 0.3f);
    EXPECT_NEAR(Body(thrown).y, -0.5f, 1e-4f);
}

TEST_F(ConveyorTest, AFingerTakesAnObjectOffTheBeltAndPutsItBack) {
    PhysicsObject& a = Arrive("a", -2);
    PhysicsObject& b = Arrive("b", 0);
    Arrive("c", 2);
    world.StepSeconds(0.2f);
    ASSERT_TRUE(a.IsController(&belt->GetObject()));

    // Held, the belt leaves it alone: it moves only with the finger.
    Down({Body(a).x, Body(a).y + 0.5f});
    EXPECT_TRUE(a.IsController(&a.GetObject()));
    world.Step(2);  // the belt's last step still arrives
    const Vec2 at = Body(a);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Body(a), at);
    EXPECT_TRUE(Moving(a));

    // Let go within the bounds: it falls back onto the belt, not carried while in the air,
    // and is carried again from the frame update after it has landed, at its place on the floor.
    Up();
    world.Step();
    EXPECT_FALSE(a.isRemoteControlled());
    EXPECT_TRUE(a.isFalling());
    for (int i = 0; i < 120 && a.isFalling(); ++i) world.Step();
    world.Step();
    EXPECT_TRUE(a.IsController(&belt->GetObject()));
    const float x = Body(a).x;
    world.StepSeconds(0.5f);
    EXPECT_GT(Body(a).x, x + 0.4f);
    EXPECT_NEAR(Body(a).y, -0.5f, 1e-4f);
    EXPECT_NEAR(a.fallingOntoPosition().y, -0.5f, 1e-4f);

    // Dragged out, it leaves the lists; put back, it waits like a new arrival.
    const Vec2 now = Body(a);
    Down({now.x, now.y + 0.5f});
    Drag({now.x, now.y + 0.5f}, {6, now.y + 0.5f}, 4);
    world.Step(2);
    EXPECT_FALSE(Moving(a));
    EXPECT_FALSE(Waiting(a));
    Drag({6, now.y + 0.5f}, {-1, now.y + 0.5f}, 4);
    world.Step(2);
    EXPECT_TRUE(Waiting(a));
    EXPECT_TRUE(Moving(b));  // a third waiting behind it starts the oldest waiting one
    Up();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(a.isRemoteControlled());
    const float x2 = Body(a).x;
    world.StepSeconds(1);
    EXPECT_EQ(Body(a).x, x2);
}

TEST_F(ConveyorTest, AStoppedBeltLetsGoOfWhatItCarriesAndTakesItAgainWhenItRuns) {
    PhysicsObject& a = Arrive("a", -2);
    Arrive("b", 0);
    Arrive("c", 2);
    world.StepSeconds(0.2f);
    ASSERT_TRUE(a.IsController(&belt->GetObject()));
    belt->SetEnabled(false);
    EXPECT_FALSE(a.isRemoteControlled());
    world.StepSeconds(0.2f);
    const float x = Body(a).x;
    world.StepSeconds(0.5f);
    EXPECT_EQ(Body(a).x, x);
    EXPECT_TRUE(a.isSleeping());
    belt->SetEnabled(true);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(a.IsController(&belt->GetObject()));
    EXPECT_GT(Body(a).x, x + 0.4f);
}

}  // namespace
}  // namespace Orvel::Core::Testing
