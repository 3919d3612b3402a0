/*
 * Settles a dynamic box on a static floor until nothing is awake, disturbs the box or its floor,
 * steps again and checks where the box went. The fixture tests share one such room per test, while
 * the table test builds a new one for each case. A zero awake count before the disturbance
 * matters, since otherwise a later movement would not prove that anything woke.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::MakeBox;

// Box2D puts what rests to sleep. Whatever our side does to a sleeping body, or to what holds it
// up, must wake it, and its transform must follow it again.
// A box landed on a static floor, asleep.
struct RestingBox {
    // The world comes first because the initialisers of floor and box create objects in it.
    TestWorld world;
    SceneObject* floor = &MakeBox(world, "floor", {0, -0.5f}, {10, 1});
    SceneObject* box = &MakeBox(world, "box", {0, 0.5f}, {1, 1}, BodyType::Dynamic);

    // The floor's top is at -0.5 + 0.5 = 0 and so is the box's underside, so the box starts in
    // contact and has two seconds to fall asleep.
    RestingBox() { world.Step(100, 0.02f); }
    PhysicsWorld& Module() { return world.GetModule<PhysicsWorld>(); }
    Rigidbody& Body() { return *box->GetComponent<Rigidbody>(); }
    Vec2 BoxAt() { return box->GetTransform().Position().xy(); }
};

class SleepTest : public ::testing::Test, protected RestingBox {};

TEST_F(SleepTest, ARestingBodySleepsAndStaysPut) {
    EXPECT_EQ(Module().AwakeBodyCount(), 0u);
    Vec2 before = BoxAt();
    world.Step(50, 0.02f);
    EXPECT_EQ(BoxAt(), before);
    EXPECT_NEAR(before.y, 0.5f, 0.02f);
}

TEST(SleepCasesTest, EveryPushOrChangeOfSupportWakesIt) {
    struct Case {
        const char* name;
        std::function<void(RestingBox&)> act;
        std::function<bool(Vec2 before, Vec2 after)> moved;
    };
    // The 25 steps last half a second. Free fall at 9.81 covers about 1.2 in that time, hence the
    // limit of 1.
    auto fell = [](Vec2 b, Vec2 a) { return a.y < b.y - 1; };
    auto wentRight = [](Vec2 b, Vec2 a) { return a.x > b.x + 0.2f; };
    // The raised floor has its top at 0.2 + 0.5 = 0.7, well above the box's underside near 0, so
    // the box has to be pushed up.
    auto rose = [](Vec2 b, Vec2 a) { return a.y > b.y + 0.2f; };
    const Case cases[] = {
        {"velocity", [](RestingBox& t) { t.Body().SetVelocity({2, 0}); }, wentRight},
        {"impulse", [](RestingBox& t) { t.Body().AddImpulse({3, 0}); }, wentRight},
        {"force", [](RestingBox& t) { t.Body().AddForce({400, 0}); }, wentRight},
        {"gravity turned up", [](RestingBox&) { Physics::SetGravity({0, 9.81f}); }, rose},
        {"gravity scale turned over", [](RestingBox& t) { t.Body().SetGravityScale(-1); }, rose},
        {"floor disabled", [](RestingBox& t) { t.floor->GetComponent<Collider>()->SetEnabled(false); }, fell},
        {"floor deactivated", [](RestingBox& t) { t.floor->SetActive(false); }, fell},
        {"floor moved away", [](RestingBox& t) { t.floor->GetTransform().SetPosition({30, -0.5f, 0}); }, fell},
        {"floor's shape offset away", [](RestingBox& t) { t.floor->GetComponent<Collider>()->SetOffset({30, 0}); }, fell},
        {"floor made a trigger", [](RestingBox& t) { t.floor->GetComponent<Collider>()->SetIsTrigger(true); }, fell},
        {"floor raised into it", [](RestingBox& t) { t.floor->GetTransform().SetPosition({0, 0.2f, 0}); }, rose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gravity is set through a static call, not through the room. The case after it needs
        // downward gravity again, as a scale of -1 lifts the box only then.
        RestingBox room;
        ASSERT_EQ(room.Module().AwakeBodyCount(), 0u);
        Vec2 before = room.BoxAt();
        c.act(room);
        room.world.Step(25, 0.02f);
        Vec2 after = room.BoxAt();
        EXPECT_TRUE(c.moved(before, after)) << after.x << ", " << after.y;
        EXPECT_EQ(room.Body().Position(), after) << "the transform follows the body";
    }
}

// Box2D wakes a whole pile when its support goes; every box of it must be written back.
TEST_F(SleepTest, APileWakesTogetherWhenItsSupportGoes) {
    auto& top = MakeBox(world, "top", {0, 1.5f}, {1, 1}, BodyType::Dynamic);
    world.Step(100, 0.02f);
    ASSERT_EQ(Module().AwakeBodyCount(), 0u);
    Vec2 topBefore = top.GetTransform().Position().xy();
    floor->GetComponent<Collider>()->SetEnabled(false);
    world.Step(25, 0.02f);
    EXPECT_LT(BoxAt().y, -0.5f);
    EXPECT_LT(top.GetTransform().Position().y, topBefore.y - 1);
    // The centres of two stacked unit boxes are 1 apart. The gap would grow if the lower box woke
    // before the upper one.
    EXPECT_NEAR(top.GetTransform().Position().y - BoxAt().y, 1, 0.05f) << "fell as one";
}

// A kinematic body moved onto a sleeping box through its transform (a held toy) pushes it.
TEST_F(SleepTest, AHeldKinematicToyPushesASleepingBox) {
    auto& hand = MakeBox(world, "hand", {-3, 0.5f}, {1, 1}, BodyType::Kinematic);
    world.Step(100, 0.02f);
    ASSERT_EQ(Module().AwakeBodyCount(), 0u);
    for (int i = 0; i < 30; ++i) {
        // The last position is -3 + 2.9 = -0.1, which puts the hand's right side at 0.4. The box's
        // left side starts at -0.5, so contact begins around i = 20.
        hand.GetTransform().SetPosition({-3 + 0.1f * static_cast<float>(i), 0.5f, 0});
        world.Step(1, 0.02f);
    }
    EXPECT_GT(BoxAt().x, 0.2f);
}

}  // namespace
}  // namespace Orvel
