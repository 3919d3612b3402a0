#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::MakeBox;

// Queries see every kind of move at once, without a step: each case moves a collider somehow
// (its own transform, an ancestor's, a scale, a re-parent), then a query looks where it must be.
TEST(PoseSyncTest, QueriesSeeEveryKindOfMoveWithoutAStep) {
    struct Case {
        const char* name;
        std::optional<BodyType> body;
        std::function<void(SceneObject& parent, SceneObject& box, SceneObject& other)> move;
        Vec2 now;  // where the box is found afterwards
    };
    const Case cases[] = {
        {"own transform", std::nullopt, [](SceneObject&, SceneObject& b, SceneObject&) { b.GetTransform().SetPosition({5, 0, 0}); }, {5, 0}},
        {"parent moved", std::nullopt, [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetPosition({0, 7, 0}); }, {0, 7}},
        {"parent rotated", std::nullopt, [](SceneObject& p, SceneObject& b, SceneObject&) {
             b.GetTransform().SetLocalPosition({2, 0, 0});
             p.GetTransform().SetRotation(90);
         }, {0, 2}},
        {"parent scaled", std::nullopt, [](SceneObject& p, SceneObject& b, SceneObject&) {
             b.GetTransform().SetLocalPosition({1, 0, 0});
             p.GetTransform().SetLocalScale({4, 4, 1});
         }, {4, 0}},
        {"re-parented, local kept", std::nullopt, [](SceneObject&, SceneObject& b, SceneObject& o) {
             b.GetTransform().SetParent(&o.GetTransform(), false);
         }, {-6, 0}},
        {"kinematic body under a moved parent", BodyType::Kinematic,
         [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetPosition({-3, -3, 0}); }, {-3, -3}},
        {"kinematic body moved twice", BodyType::Kinematic, [](SceneObject& p, SceneObject& b, SceneObject&) {
             b.GetTransform().SetPosition({1, 1, 0});
             p.GetTransform().SetPosition({2, 0, 0});
         }, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Physics::SetGravity({0, 0});
        auto& parent = world.CreateObject("parent");
        auto& other = world.CreateObject("other");
        other.GetTransform().SetPosition({-6, 0, 0});
        auto& box = MakeBox(world, "box", {0, 0}, {0.5f, 0.5f}, c.body, false, 0, &parent);
        ASSERT_NE(Physics::OverlapPoint({0, 0}), nullptr);
        c.move(parent, box, other);
        Collider* found = Physics::OverlapPoint(c.now);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(&found->GetObject(), &box);
        EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr) << "nothing left where it was";
    }
}

// A transform tells the physics of a change only once until its pose is read again; others
// (drawing, play logic) read poses all the time. Every move between syncs must still arrive.
TEST(PoseSyncTest, MovesArriveWhateverElseReadsThePoseMeanwhile) {
    TestWorld world;
    auto& parent = world.CreateObject("parent");
    auto& box = MakeBox(world, "box", {0, 0}, {0.5f, 0.5f}, std::nullopt, false, 0, &parent);
    auto& sibling = MakeBox(world, "sibling", {0, 3}, {0.5f, 0.5f}, std::nullopt, false, 0, &parent);
    ASSERT_NE(Physics::OverlapPoint({0, 0}), nullptr);

    parent.GetTransform().SetPosition({10, 0, 0});
    (void)box.GetTransform().Position();  // read by someone else: box and parent are clean again
    parent.GetTransform().SetPosition({20, 0, 0});
    EXPECT_EQ(Physics::OverlapPoint({20, 0}), box.GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapPoint({20, 3}), sibling.GetComponent<Collider>());

    // Synced once, then moved again: told again.
    parent.GetTransform().SetPosition({30, 0, 0});
    EXPECT_EQ(Physics::OverlapPoint({30, 3}), sibling.GetComponent<Collider>());
    world.Step(1, 0.02f);
    box.GetTransform().SetLocalPosition({0, -2, 0});
    EXPECT_EQ(Physics::OverlapPoint({30, -2}), box.GetComponent<Collider>());
}

// A collider enabled under an object that was moved while it was off is placed from the pose as
// it is now, and keeps following it.
TEST(PoseSyncTest, AColliderEnabledLaterStartsWhereItsTransformIsNow) {
    TestWorld world;
    auto& parent = world.CreateObject("parent");
    auto& box = MakeBox(world, "box", {0, 0}, {0.5f, 0.5f}, std::nullopt, false, 0, &parent);
    auto* collider = box.GetComponent<Collider>();
    collider->SetEnabled(false);
    parent.GetTransform().SetPosition({4, 0, 0});
    collider->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapPoint({4, 0}), collider);
    parent.GetTransform().SetPosition({8, 0, 0});
    EXPECT_EQ(Physics::OverlapPoint({8, 0}), collider);
}

}  // namespace
}  // namespace Orvel
