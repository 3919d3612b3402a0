#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/data/SceneFile.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::MakeBox;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Numbers Box2D would assert on, or lose all precision with: refused at the setter with an
// error naming the component, object and field, leaving things as they were. The world steps
// on afterwards and the toy is still where it was.
TEST(PhysicsNumbersTest, SettersRefuseNonFiniteAndAbsurdValues) {
    struct Case {
        const char* error;  // the start of the error line
        std::function<void(SceneObject& toy)> set;
    };
    auto body = [](SceneObject& o) -> Rigidbody& { return *o.GetComponent<Rigidbody>(); };
    auto box = [](SceneObject& o) -> BoxCollider& { return *o.GetComponent<BoxCollider>(); };
    const Case cases[] = {
        {"BoxCollider on 'toy', field 'size'", [&](SceneObject& o) { box(o).SetSize({3e38f, 3e38f}); }},
        {"BoxCollider on 'toy', field 'size'", [&](SceneObject& o) { box(o).SetSize({kNaN, 1}); }},
        {"BoxCollider on 'toy', field 'offset'", [&](SceneObject& o) { box(o).SetOffset({kInf, 0}); }},
        {"BoxCollider on 'toy', field 'friction'", [&](SceneObject& o) { box(o).SetFriction(kNaN); }},
        {"Rigidbody on 'toy', field 'position'", [&](SceneObject& o) { body(o).SetPosition({kNaN, 0}); }},
        {"Rigidbody on 'toy', field 'rotation'", [&](SceneObject& o) { body(o).SetRotation(kInf); }},
        {"Rigidbody on 'toy', field 'velocity'", [&](SceneObject& o) { body(o).SetVelocity({kInf, 0}); }},
        {"Rigidbody on 'toy', field 'velocity'", [&](SceneObject& o) { body(o).SetVelocity({0, -kInf}); }},
        {"Rigidbody on 'toy', field 'angularVelocity'", [&](SceneObject& o) { body(o).SetAngularVelocity(kNaN); }},
        {"Rigidbody on 'toy', field 'force'", [&](SceneObject& o) { body(o).AddForce({-kInf, 0}); }},
        {"Rigidbody on 'toy', field 'point'", [&](SceneObject& o) { body(o).AddForceAtPosition({1, 0}, {kNaN, 0}); }},
        {"Rigidbody on 'toy', field 'impulse'", [&](SceneObject& o) { body(o).AddImpulse({kNaN, kNaN}); }},
        {"Rigidbody on 'toy', field 'torque'", [&](SceneObject& o) { body(o).AddTorque(kInf); }},
        {"Rigidbody on 'toy', field 'gravityScale'", [&](SceneObject& o) { body(o).SetGravityScale(kNaN); }},
        {"Rigidbody on 'toy', field 'mass'", [&](SceneObject& o) { body(o).SetMass(kInf); }},
        {"Rigidbody on 'toy', field 'linearDamping'", [&](SceneObject& o) { body(o).SetLinearDamping(kNaN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TestWorld world;
        Physics::SetGravity({0, 0});
        auto& toy = MakeBox(world, "toy", {1, 2}, {1, 1}, BodyType::Dynamic);
        c.set(toy);
        EXPECT_EQ(world.log.Count(LogLevel::Error, c.error), 1);
        world.Step(5, 0.02f);
        EXPECT_EQ(toy.GetTransform().Position().xy(), (Vec2{1, 2}));
        EXPECT_EQ(box(toy).Size(), (Vec2{1, 1}));
        EXPECT_EQ(Physics::OverlapPoint({1, 2}), &box(toy));
    }
}

TEST(PhysicsNumbersTest, ShapeSettersNameTheFieldAndKeepTheShape) {
    TestWorld world;
    auto& ball = world.CreateObject("ball");
    auto& circle = ball.AddComponent<CircleCollider>();
    circle.SetRadius(1e38f);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "CircleCollider on 'ball', field 'radius'"));
    EXPECT_EQ(circle.Radius(), 0.5f);
    auto& poly = ball.AddComponent<PolygonCollider>();
    poly.SetPoints({{0, 0}, {kNaN, 0}, {0, 1}});
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "PolygonCollider on 'ball', field 'points[1]'"));
    EXPECT_EQ(poly.Points().size(), 4u) << "the default square stays";
    auto& edge = ball.AddComponent<EdgeCollider>();
    edge.SetPoints({{0, 0}, {1, 0}, {2e38f, 0}});
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "EdgeCollider on 'ball', field 'points[2]'"));
    world.Step(2, 0.02f);
    EXPECT_EQ(Physics::OverlapPoint({0, 0.4f}), &circle);
}

// A sensible shape under an absurd world scale (its own or a parent's) is left out of physics
// with an error instead of reaching Box2D; one whose world pose goes non-finite or absurd keeps
// its last pose. Set right again, it is back where it belongs.
TEST(PhysicsNumbersTest, AbsurdWorldScalesAndPosesNeverReachBox2D) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent, SceneObject& child)> spoil;
        std::function<void(SceneObject& parent, SceneObject& child)> mend;
        const char* error;
        bool keptWhereItWas;
    };
    const char* outOfPhysics = "BoxCollider on 'crate': the shape in the world";
    const char* keptPose = "BoxCollider on 'crate': the transform's world pose";
    const Case cases[] = {
        {"own scale", [](SceneObject&, SceneObject& c) { c.GetTransform().SetLocalScale({1e30f, 1e30f, 1}); },
         [](SceneObject&, SceneObject& c) { c.GetTransform().SetLocalScale({1, 1, 1}); }, outOfPhysics, false},
        {"parent scale", [](SceneObject& p, SceneObject&) { p.GetTransform().SetLocalScale({1e30f, 1, 1}); },
         [](SceneObject& p, SceneObject&) { p.GetTransform().SetLocalScale({1, 1, 1}); }, outOfPhysics, false},
        {"parent position", [](SceneObject& p, SceneObject&) { p.GetTransform().SetPosition({kNaN, 0, 0}); },
         [](SceneObject& p, SceneObject&) { p.GetTransform().SetPosition({0, 0, 0}); }, keptPose, true},
        {"own position", [](SceneObject&, SceneObject& c) { c.GetTransform().SetLocalPosition({3e38f, 0, 0}); },
         [](SceneObject&, SceneObject& c) { c.GetTransform().SetLocalPosition({0, 0, 0}); }, keptPose, true},
        {"parent rotation", [](SceneObject& p, SceneObject&) { p.GetTransform().SetRotation(kInf); },
         [](SceneObject& p, SceneObject&) { p.GetTransform().SetRotation(0); }, keptPose, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& parent = world.CreateObject("parent");
        auto& child = MakeBox(world, "crate", {0, 0}, {1, 1}, std::nullopt, false, 0, &parent);
        auto* box = child.GetComponent<BoxCollider>();
        c.spoil(parent, child);
        world.Step(2, 0.02f);
        EXPECT_TRUE(world.log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(Physics::OverlapPoint({0, 0}), c.keptWhereItWas ? box : nullptr);
        c.mend(parent, child);
        parent.GetTransform().SetPosition({5, 0, 0});
        EXPECT_EQ(Physics::OverlapPoint({5, 0}), box);
    }
}

// A drag that hands the transform of a held body infinite deltas: the body keeps its pose and
// the world goes on; the next sensible move is taken.
TEST(PhysicsNumbersTest, ABodyKeepsItsPoseWhenItsTransformGoesNonFinite) {
    TestWorld world;
    auto& toy = MakeBox(world, "toy", {1, 1}, {1, 1}, BodyType::Kinematic);
    for (float bad : {kInf, -kInf, kNaN}) {
        toy.GetTransform().SetPosition({1 + bad, 1, 0});
        world.Step(1, 0.02f);
        EXPECT_EQ(toy.GetComponent<Rigidbody>()->Body() != nullptr, true);
        EXPECT_EQ(Physics::OverlapPoint({1, 1}), toy.GetComponent<Collider>()) << bad;
    }
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Rigidbody on 'toy': the transform's world pose"));
    toy.GetTransform().SetPosition({4, 1, 0});
    world.Step(1, 0.02f);
    EXPECT_EQ(Physics::OverlapPoint({4, 1}), toy.GetComponent<Collider>());
}

TEST(PhysicsNumbersTest, QueriesWithNonFiniteInputFindNothing) {
    TestWorld world;
    MakeBox(world, "crate", {0, 0}, {1, 1});
    std::array<Collider*, 4> found{};
    std::array<RaycastHit, 4> hits{};
    EXPECT_EQ(Physics::OverlapPoint({kNaN, 0}, found), 0);
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {kInf, 1}, 0, found), 0);
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {1, 1}, kNaN, found), 0);
    EXPECT_EQ(Physics::BoxCast({0, 0}, {1, 1}, 0, {kNaN, 0}, 1, hits), 0);
    EXPECT_EQ(Physics::RaycastAll({-kInf, 0}, {1, 0}, 10, hits), 0);
    EXPECT_EQ(Physics::RaycastAll({-3, 0}, {1, 0}, kNaN, hits), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Physics."), 6);
    EXPECT_EQ(Physics::RaycastAll({-3, 0}, {1, 0}, Physics::kInfinity, hits), 1) << "an endless ray is fine";
}

// Values from a scene file are finite floats, but may still be absurd: the setter refuses them
// and the rest of the object loads.
TEST(PhysicsNumbersTest, AbsurdSizesFromDataAreRefusedWithTheirObjectComponentAndField) {
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [
        {"name": "Crate", "components": [{"type": "BoxCollider", "fields": {"size": [3e38, 3e38], "offset": [1, 0]}}]},
        {"name": "Ball", "transform": {"scale": [1000, 1000, 1]},
         "components": [{"type": "CircleCollider", "fields": {"radius": 1000}}]}]})",
                              "yard.json", nullptr, &errors));
    world.Step(2, 0.02f);
    // The loader refuses a number beyond its field's range; a shape whose numbers are each in
    // range but whose scaled size is not is refused by the physics.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "object 'Crate', component 'BoxCollider', field 'size'"));
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "CircleCollider on 'Ball': the shape in the world"));
    EXPECT_EQ(Physics::OverlapPoint({1, 0}), world.ActiveScene()->FindRoot("Crate")->GetComponent<Collider>());
}

}  // namespace
}  // namespace Orvel
