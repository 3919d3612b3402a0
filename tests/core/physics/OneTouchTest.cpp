#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

class OneTouchTest : public DragTest {};

TEST_F(OneTouchTest, FromFingerDownToLanding) {
    PhysicsDraggable& toy = Draggable("toy", {-2, -1});
    PhysicsObject& object = *toy.physicsObject();
    landings.Watch(object);
    Settle();
    ASSERT_TRUE(object.isSleeping());

    // Touch-down: picked up, lifted by 0.5 at once, grab sound.
    Down({-2, -0.5f});
    EXPECT_TRUE(toy.IsSelected());
    EXPECT_TRUE(toy.isReady());
    EXPECT_TRUE(object.IsController(&toy.GetObject()));
    EXPECT_TRUE(object.isExclusiveControl());
    EXPECT_NEAR(Body(object).y, -0.5f, 1e-5f);
    world.Step();
    EXPECT_EQ(Played(), (Names{"GenericGrab"}));
    EXPECT_NEAR(object.height(), 0.5f, 1e-5f);
    EXPECT_NEAR(object.GetTransform().Position().z, -0.5f, 1e-5f);

    // The object follows the finger's movement one to one, at its held height.
    const Vec2 grabbed = Body(object);
    Vec2 finger{-2, -0.5f};
    for (Vec2 to : {Vec2{0, -0.5f}, Vec2{1.5f, 0.25f}, Vec2{3, 1}}) {
        Drag(finger, to, 5);
        world.Step(2);  // the last drag step reaches the body in the next physics step
        EXPECT_NEAR(Body(object).x, grabbed.x + to.x - (-2), 1e-4f);
        EXPECT_NEAR(Body(object).y, grabbed.y + to.y - (-0.5f), 1e-4f);
        EXPECT_NEAR(object.height(), 0.5f, 1e-4f);
        finger = to;
    }
    EXPECT_THAT(landings.calls, IsEmpty());

    // Release: drop sound, then a fall onto the floor point below and the landing callbacks.
    Up();
    EXPECT_FALSE(toy.IsSelected());
    EXPECT_FALSE(object.isRemoteControlled());
    EXPECT_EQ(object.targetHeight(), 0);
    world.Step(3);
    EXPECT_EQ(Played(), (Names{"GenericGrab", "GenericDrop"}));
    EXPECT_TRUE(object.isFalling());
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_TRUE(object.isSleeping());
    EXPECT_NEAR(Body(object).x, 3, 1e-4f);
    EXPECT_NEAR(Body(object).y, 0.5f, 1e-4f);  // the floor point it was carried over
    EXPECT_EQ(object.height(), 0);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(OneTouchTest, MovementLostAgainstTheRoomEdgeIsNotMadeUp) {
    PhysicsDraggable& toy = Draggable("toy", {7, 0});
    Settle();
    Down({7, 0.5f});
    Drag({7, 0.5f}, {12, 0.5f}, 5);
    world.Step(2);
    EXPECT_NEAR(Body(toy).x, 9.5f, 1e-4f);  // the room ends at 10, the box is 1 wide
    Drag({12, 0.5f}, {10, 0.5f}, 4);
    world.Step(2);
    EXPECT_NEAR(Body(toy).x, 7.5f, 1e-4f);
    // Down through the front of the floor: held at 0.5 above the front edge.
    Drag({10, 0.5f}, {10, -5}, 4);
    world.Step(2);
    EXPECT_NEAR(Body(toy).y, -1.5f, 1e-4f);
    EXPECT_NEAR(toy.physicsObject()->fallingOntoPosition().y, -2, 1e-4f);
}

TEST_F(OneTouchTest, ReleasedOverATableItLandsOnTheTopEdge) {
    MakeTable(world, "table", {3, 1}, {2, 1});  // top 1.5
    PhysicsDraggable& toy = Draggable("toy", {3, -1});
    landings.Watch(*toy.physicsObject());
    Settle();
    Down({3, -0.5f});
    Drag({3, -0.5f}, {3, 1.8f}, 5);
    world.Step(2);
    ASSERT_NE(toy.physicsObject()->fallingOntoCollider(), nullptr);
    Up();
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(true));
    EXPECT_NEAR(Body(toy).y, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace Orvel::Core::Testing
