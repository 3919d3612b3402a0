/*
 * Checks how a transform's world pose follows from its parents, and how moving, re-parenting and
 * re-ordering change local values, world values and sibling order. The fixture places a child
 * under a parent that is moved, turned and scaled, and the tests build on the numbers that result
 * from it. The last test works without the fixture, on a subtree that belongs to no scene.
 */
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();

    void SetUp() override {
        p.SetPosition({10, 0, 2});
        p.SetRotation(90);
        p.SetLocalScale({2, 2, 1});
        // Gives the child world position (10, 2, 2.5): (1, 0) scaled by 2 is (2, 0), turned by 90
        // degrees (0, 2), and moved by the parent (10, 2). Depth is plain addition, 2 + 0.5.
        c.SetLocalPosition({1, 0, 0.5f});
    }
};

TEST_F(TransformTest, WorldPoseComposesParentMoveTurnAndScaleAndKeepsDepth) {
    ExpectNear(c.Position(), {10, 2, 2.5f});
    EXPECT_NEAR(c.Rotation(), 90, 1e-4f);
    ExpectNear(c.LossyScale(), {2, 2, 1});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({0.3f, -0.7f, 0})), {0.3f, -0.7f, 0});
}

TEST_F(TransformTest, MovingTheParentMovesTheChildAndChangesItsVersion) {
    uint32_t before = c.Version();
    p.SetPosition({0, 0, 0});
    EXPECT_NE(c.Version(), before);
    ExpectNear(c.Position(), {0, 2, 0.5f});
}

TEST_F(TransformTest, SettingTheWorldPositionOfAChildSolvesItsLocalPosition) {
    // Undoing the parent: less its position leaves (0, 4, 1), turned back (4, 0), halved by the
    // scale (2, 0), with depth 1.
    c.SetPosition({10, 4, 3});
    ExpectNear(c.LocalPosition(), {2, 0, 1});
}

TEST_F(TransformTest, ReparentKeepingTheWorldPose) {
    SceneObject& other = world.CreateObject("other");
    other.GetTransform().SetPosition({-5, 0, 0});
    c.SetParent(&other.GetTransform(), true);
    ExpectNear(c.Position(), {10, 2, 2.5f});
    // The other parent is only moved, not turned or scaled, so the new local x is 10 - (-5) = 15.
    ExpectNear(c.LocalPosition(), {15, 2, 2.5f});
    EXPECT_NEAR(c.Rotation(), 90, 1e-4f);
    EXPECT_EQ(child.Parent(), &other);
    EXPECT_EQ(parent.Children().size(), 0u);
}

TEST_F(TransformTest, ReparentKeepingTheLocalValues) {
    SceneObject& other = world.CreateObject("other");
    other.GetTransform().SetPosition({-5, 0, 0});
    SceneObject& grandchild = child.CreateChild("grandchild");
    uint32_t before = grandchild.GetTransform().Version();
    c.SetParent(&other.GetTransform(), false);
    EXPECT_NE(grandchild.GetTransform().Version(), before) << "a new grandparent moves the grandchild";
    ExpectNear(c.LocalPosition(), {1, 0, 0.5f});
    ExpectNear(c.Position(), {-4, 0, 0.5f});
}

TEST_F(TransformTest, ToTheRootAndBack) {
    c.SetParent(nullptr, true);
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(c.Position(), {10, 2, 2.5f});
    EXPECT_EQ(&c.Root(), &c);
    c.SetParent(&p, true);
    ExpectNear(c.LocalPosition(), {1, 0, 0.5f});
    EXPECT_TRUE(c.IsChildOf(p));
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused) {
    SceneObject& grandchild = child.CreateChild("grandchild");
    // This would close a loop in the tree, so both links must stay as they were.
    p.SetParent(&grandchild.GetTransform());
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(grandchild.Parent(), &child);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    SceneObject& second = parent.CreateChild("second");
    SceneObject& third = parent.CreateChild("third");
    third.CreateChild("leaf");
    EXPECT_EQ(second.GetTransform().GetSiblingIndex(), 1);
    third.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &third.GetTransform());
    EXPECT_EQ(p.GetChild(1), &c);
    // The order went from child, second, third to third, child, second, and now becomes third,
    // second, child.
    c.SetSiblingIndex(2);
    EXPECT_EQ(p.GetChild(2), &c);
    EXPECT_EQ(parent.Find("third/leaf"), third.Find("leaf"));
    // Two failed look-ups would also compare equal above, so this rules out null.
    EXPECT_NE(parent.Find("third/leaf"), nullptr);
    EXPECT_EQ(parent.Find("third/none"), nullptr);
}

TEST_F(TransformTest, NegativeScaleMirrors) {
    p.SetLocalScale({-1, 1, 1});
    p.SetRotation(0);
    // The child's local x of 1 is mirrored to -1, so 10 - 1 = 9.
    ExpectNear(c.Position(), {9, 0, 2.5f});
    EXPECT_LT(c.LossyScale().x, 0);
}

TEST(DetachedTransform, AChildTakenToTheRootJoinsTheActiveSceneAndTheDetachedRootStays) {
    TestWorld world;
    std::unique_ptr<SceneObject> detached = world.CreateDetached("subtree");
    SceneObject& child = detached->CreateChild("child");
    child.GetTransform().SetLocalPosition({2, 0, 0});
    detached->GetTransform().SetParent(nullptr);  // nothing to do: it is attached through the world
    EXPECT_EQ(detached->GetScene(), nullptr);
    child.GetTransform().SetParent(nullptr);
    EXPECT_EQ(child.Parent(), detached.get()) << "no scene is loaded yet: it stays";
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "'child' cannot become a root: no scene is loaded"));
    // Creating an object brings a scene into being, so the same call that failed before now
    // succeeds.
    world.CreateObject("anchor");
    child.GetTransform().SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    ASSERT_NE(world.ActiveScene(), nullptr);
    EXPECT_EQ(child.GetScene(), world.ActiveScene());
    // The child has passed from the detached root to the scene, where it comes after the anchor.
    EXPECT_TRUE(detached->Children().empty());
    EXPECT_EQ(world.ActiveScene()->Roots().back().get(), &child);
    EXPECT_NEAR(child.GetTransform().Position().x, 2, 1e-5f);
}

}  // namespace
}  // namespace Orvel
