/*
 * Tests how far wheels turn for the distance they cover. The WheelTest cases take a draggable car
 * through the physics world, by a drag and drop or on a belt, and compare the wheel's rotation
 * with the body's travel. WheelAutoRotateTest moves a wheel object by hand between steps and
 * checks the size and sign of its turn from a table. Clockwise turns are negative throughout.
 */
#include <gtest/gtest.h>

#include "core/physics/PhysicsConveyor.h"
#include "core/physics/PhysicsWheel.h"
#include "core/physics/WheelAutoRotate.h"
#include "tests/core/physics/DragFixture.h"

namespace Orvel::Core::Testing {
namespace {

constexpr float kRadius = 0.25f;
// Rolling one circumference, 0.25 * 2 pi or about 1.571 units, is a full 360 degrees, so one unit
// of travel is about 229.2 degrees.
constexpr float kDegreesPerUnit = 360.0f / (kRadius * 6.2831855f);

// A toy car (a draggable physics object) with a wheel of radius 0.25 on it.
class WheelTest : public DragTest {
protected:
    PhysicsWheel& Car(Vec2 at) {
        car = &Draggable("car", at);
        SceneObject& o = car->GetObject().CreateChild("wheel");
        // Kept inactive until belongsTo and radius are set, so the component first wakes fully
        // configured.
        o.SetActive(false);
        o.GetTransform().SetLocalPosition({0.3f, 0.2f, 0});
        auto& wheel = o.AddComponent<PhysicsWheel>();
        wheel.belongsTo = car->physicsObject();
        wheel.radius = kRadius;
        o.SetActive(true);
        return wheel;
    }
    static float Turned(Component& wheel) { return wheel.GetTransform().LocalRotation(); }

    PhysicsDraggable* car = nullptr;
};

TEST_F(WheelTest, AWheelCarriedThroughTheAirTurnsOnlyOnceItHasLanded) {
    PhysicsWheel& wheel = Car({-2, 0});
    EXPECT_NEAR(wheel.circumference(), kRadius * 6.2831855f, 1e-6f);
    Settle();
    Down({-2, 0.5f});
    Drag({-2, 0.5f}, {1, 0.5f}, 6);
    world.Step(2);
    EXPECT_EQ(Turned(wheel), 0);
    EXPECT_NEAR(Body(*car).x, 1, 1e-4f);
    Up();
    world.Step(3);
    EXPECT_EQ(Turned(wheel), 0);  // still falling
    world.StepSeconds(1);
    // Three units make about -687.5 degrees, nearly two full turns, so the comparison below relies
    // on LocalRotation not being wrapped at 360.
    ASSERT_TRUE(car->physicsObject()->isSleeping());
    // The whole way at once, clockwise: it moved 3 to the right.
    EXPECT_NEAR(Turned(wheel), -3 * kDegreesPerUnit, 0.01f);
    world.Step(3);
    EXPECT_NEAR(Turned(wheel), -3 * kDegreesPerUnit, 0.01f);
}

TEST_F(WheelTest, AWheelRollingOnTheGroundTurnsAsItGoes) {
    PhysicsWheel& wheel = Car({-2.5f, -0.5f});
    SceneObject& o = world.CreateObject("belt");
    o.SetLayer(kAreaLayer);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({6, 2});
    box.SetIsTrigger(true);
    auto& belt = o.AddComponent<PhysicsConveyor>();
    belt.speed = -1;
    Settle();
    // Two more arrive behind it, and the belt carries it along -x: anticlockwise.
    Draggable("b", {0, -0.5f});
    world.Step(2);
    Draggable("c", {2, -0.5f});
    world.Step(2);
    ASSERT_TRUE(belt.IsMoving(*car->physicsObject()));
    const float startX = Body(*car).x;
    world.StepSeconds(0.3f);
    const float moved = startX - Body(*car).x;
    // At speed 1 the car covers about 0.3 units in 0.3 s. The lower bound keeps a stalled car from
    // passing with a turn near zero.
    EXPECT_GT(moved, 0.2f);
    // Within one frame's movement: the last late update may not have seen the last step yet.
    EXPECT_NEAR(Turned(wheel), moved * kDegreesPerUnit, kDegreesPerUnit / 30);
}

struct RollCase {
    const char* name;
    float parentRotation;
    Vec2 move;
    float turn;  // in units of distance
};

class WheelAutoRotateTest : public ::testing::TestWithParam<RollCase> {
protected:
    TestWorld world;
};

TEST_P(WheelAutoRotateTest, TurnsByTheDistanceAlongItsParentsRight) {
    const RollCase& c = GetParam();
    SceneObject& cart = world.CreateObject("cart");
    cart.GetTransform().SetLocalRotation(c.parentRotation);
    SceneObject& o = cart.CreateChild("wheel");
    o.SetActive(false);
    auto& wheel = o.AddComponent<WheelAutoRotate>();
    wheel.radius = kRadius;
    o.SetActive(true);
    // The first step gives the wheel its starting position, so being placed does not count as
    // movement.
    world.Step();
    EXPECT_EQ(o.GetTransform().LocalRotation(), 0);
    o.GetTransform().SetPosition(o.GetTransform().Position() + Vec3{c.move.x, c.move.y, 0});
    world.Step();
    EXPECT_NEAR(o.GetTransform().LocalRotation(), c.turn * kDegreesPerUnit, 1e-3f);
    // Without new movement the angle must hold: a distance is counted once.
    world.Step();
    EXPECT_NEAR(o.GetTransform().LocalRotation(), c.turn * kDegreesPerUnit, 1e-3f);
}

// The sign follows the movement along the parent's right, the size its full length: {-0.6, 0.8} is
// 1 long and points left, so it gives +1 unit, about +229.2 degrees. A parent turned by 180 has
// its right along -x, which makes a move to +x anticlockwise. The names end up in the test names,
// so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Moves, WheelAutoRotateTest,
                         ::testing::Values(RollCase{"RightIsClockwise", 0, {1, 0}, -1},
                                           RollCase{"LeftIsAnticlockwise", 0, {-0.5f, 0}, 0.5f},
                                           RollCase{"AcrossCountsAsClockwise", 0, {0, 1}, -1},
                                           RollCase{"DiagonalByItsLength", 0, {-0.6f, 0.8f}, 1},
                                           RollCase{"TurnedParent", 180, {1, 0}, 1},
                                           RollCase{"Still", 0, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::Core::Testing
