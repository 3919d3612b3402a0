/*
 * Checks who holds a physics object when control is taken through a handle that gives it back at
 * the end of its life. The tests let handles expire, be refused, go stale or be moved from, then
 * read the controller and state from the object itself. The last one removes a draggable in
 * mid-drag, where the control has to end with the component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;

class PhysicsControlTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it: the recorder outlives the toy it
    // watches.
    Landings landings;
    TestWorld world;
    PhysicsObject* toy = nullptr;
    SceneObject* finger = nullptr;
    SceneObject* belt = nullptr;

    void SetUp() override {
        MakeRoom(world);
        toy = &MakeObject(world, "toy", {0, 0});
        landings.Watch(*toy);
        finger = &world.CreateObject("finger");
        belt = &world.CreateObject("belt");
        world.Step(3);
    }
};

TEST_F(PhysicsControlTest, AHandleGivesTheControlBackWhenItGoes) {
    {
        // The inner block sets the handle's lifetime. Its closing brace is what releases the toy,
        // and the state is Falling before another step runs.
        PhysicsControl control = toy->Control(*finger);
        ASSERT_TRUE(control);
        EXPECT_TRUE(toy->IsController(finger));
        toy->SetTargetHeight(1);
        world.Step(2);
        EXPECT_NEAR(toy->rigidbody()->Position().y, 1, 1e-5f);
    }
    EXPECT_FALSE(toy->isRemoteControlled());
    EXPECT_EQ(toy->state(), PhysicsState::Falling);
    toy->SetTargetHeight(0);
    world.StepSeconds(1);
    // A single false means one landing, on the floor and not on a surface.
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(toy->rigidbody()->Position().y, 0, 1e-5f);
}

TEST_F(PhysicsControlTest, ARefusedRequestGetsAnEmptyHandleAndTheHolderKeepsIt) {
    PhysicsControl held = toy->Control(*finger);
    PhysicsControl refused = toy->Control(*belt, false);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    // An empty handle has nothing to release, and trying must not disturb the finger's hold.
    EXPECT_FALSE(refused.Release());
    EXPECT_TRUE(held.IsHeld());
    EXPECT_TRUE(toy->IsController(finger));
}

// A handle outlived by a later taking must not give back a control that is no longer its own,
// also when the same requester has taken the object again since.
TEST_F(PhysicsControlTest, AnOutdatedHandleGivesBackNothing) {
    // Taken without exclusivity, so the finger can take over while this handle still exists.
    PhysicsControl first = toy->Control(*belt, false);
    PhysicsControl byFinger = toy->Control(*finger);
    EXPECT_FALSE(first.IsHeld());
    ASSERT_TRUE(byFinger.Release());
    // The belt holds the toy again, this time without a handle. Comparing requesters alone would
    // make the first handle look valid, so it has to tell one taking from another.
    ASSERT_TRUE(toy->TakeControl(belt, false));
    EXPECT_FALSE(first.Release());
    // Overwriting the handle is the other way it could let go, and this must leave the belt's new
    // hold alone too.
    first = PhysicsControl{};
    EXPECT_TRUE(toy->IsController(belt));
    EXPECT_EQ(toy->state(), PhysicsState::Held);
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "can't release"));
}

TEST_F(PhysicsControlTest, AMovedHandleHoldsTheControlOnce) {
    PhysicsControl a = toy->Control(*finger);
    PhysicsControl b = std::move(a);
    EXPECT_FALSE(a.IsHeld());
    EXPECT_TRUE(b.IsHeld());
    // Releasing through the emptied handle fails and leaves the control with b.
    EXPECT_FALSE(a.Release());
    EXPECT_TRUE(toy->IsController(finger));
    // With these arguments the toy ends up Awake and not dynamic, unlike the Falling state after
    // the handle's expiry in the first test.
    EXPECT_TRUE(b.Release(true, false));
    EXPECT_EQ(toy->state(), PhysicsState::Awake);
    EXPECT_FALSE(toy->rigidbody()->IsDynamic());
}

class DraggableControlTest : public DragTest {};

// The finger's control lives with the draggable: removed mid-drag, the toy is let go and falls.
TEST_F(DraggableControlTest, ADraggableRemovedWhileHeldLetsTheToyFall) {
    PhysicsDraggable& toy = Draggable("toy", {0, 0});
    PhysicsObject& object = *toy.physicsObject();
    landings.Watch(object);
    Settle();
    Down({0, 0.5f});
    ASSERT_TRUE(object.isRemoteControlled());
    // The cast picks the component, not its scene object, for destruction. After this only the
    // physics object may be used, as the toy reference no longer refers to a live component.
    world.Destroy(static_cast<Component&>(toy));
    world.Step();
    EXPECT_FALSE(object.isRemoteControlled());
    object.SetTargetHeight(0);
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(object).y, 0, 1e-5f);
}

}  // namespace
}  // namespace Orvel::Core::Testing
