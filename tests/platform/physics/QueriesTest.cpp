/*
 * Checks the physics queries (point and box overlaps, rays, box casts, closest points and bounds)
 * against small scenes whose answers can be worked out by hand. A typical test places named
 * shapes, runs a query into a caller-owned buffer and compares the names of the first n entries,
 * which pins down both content and order. Overlaps are expected in creation order, casts nearest
 * first. Queries run straight after setup, without a step, so they must see the current state of
 * transforms and colliders. The last test covers layer names and the masks that filter queries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::MakeBox;
using Testing::MakeCircle;
using Testing::Names;
using ::testing::ElementsAre;

// googletest constructs a new fixture for each test, so world and arrays start fresh. Within one
// test the arrays are reused: entries past the latest count may be left from an earlier query.
class QueriesTest : public ::testing::Test {
protected:
    TestWorld world;
    std::array<Collider*, 16> buffer{};
    std::array<RaycastHit, 16> hits{};

    std::vector<std::string> PointNames(Vec2 p, LayerMask mask = Layers::kAll) {
        int n = Physics::OverlapPoint(p, buffer, mask);
        return Names(std::span<Collider* const>(buffer.data(), static_cast<size_t>(n)));
    }
    // Reads the shared hits array, so call it before the next cast overwrites the results; n must
    // be the count that cast returned.
    std::vector<std::string> HitNames(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(hits[static_cast<size_t>(i)].collider->GetObject().Name());
        return names;
    }
};

TEST_F(QueriesTest, OverlapPointListsContainingCollidersInCreationOrderWithTriggersAndMask) {
    // Made in an order unlike their positions in Box2D's tree.
    MakeBox(world, "c", {0.2f, 0}, {2, 2}, BodyType::Kinematic);
    MakeBox(world, "a", {0, 0}, {1, 1}, std::nullopt, /*trigger*/ true, /*layer*/ 8);
    MakeCircle(world, "b", {0, 0.3f}, 0.5f, BodyType::Dynamic);
    MakeBox(world, "far", {5, 0}, {1, 1});

    EXPECT_THAT(PointNames({0, 0}), ElementsAre("c", "a", "b"));
    EXPECT_THAT(PointNames({0, 0}), ElementsAre("c", "a", "b"));  // the same again
    EXPECT_THAT(PointNames({0, 0}, Layers::MaskOf(8)), ElementsAre("a"));
    EXPECT_THAT(PointNames({0, 0}, Layers::kAll & ~Layers::MaskOf(8)), ElementsAre("c", "b"));
    // The circle's centre is about 0.87 away from this point, beyond its radius of 0.5, while both
    // boxes still contain it.
    EXPECT_THAT(PointNames({0.45f, -0.45f}), ElementsAre("c", "a"));  // below the circle
    EXPECT_TRUE(PointNames({3, 3}).empty());
    EXPECT_EQ(Physics::OverlapPoint({5, 0})->GetObject().Name(), "far");
}

TEST_F(QueriesTest, NineOverlappingCollidersFillABufferOfEight) {
    // The centres run from x 0 to 0.08, so all nine boxes contain the origin. The returned count
    // stops at the buffer's size, and the overlap keeps the first eight created, leaving out box8.
    for (int i = 0; i < 9; ++i) MakeBox(world, "box" + std::to_string(i), {0.01f * i, 0}, {1, 1});
    std::array<Collider*, 8> eight{};
    EXPECT_EQ(Physics::OverlapPoint({0, 0}, eight), 8);
    EXPECT_EQ(eight[0]->GetObject().Name(), "box0");
    EXPECT_EQ(eight[7]->GetObject().Name(), "box7");
    std::array<Collider*, 8> boxed{};
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {0.2f, 0.2f}, 0, boxed), 8);
    std::array<RaycastHit, 8> rays{};
    EXPECT_EQ(Physics::RaycastAll({-3, 0}, {1, 0}, 10, rays), 8);
}

TEST_F(QueriesTest, OverlapBoxIsExactNotTheBroadPhaseBox) {
    MakeBox(world, "right", {1.02f, 0}, {1, 1});    // 0.02 clear of the query box: inside Box2D's margins
    MakeBox(world, "touching", {0, 1}, {1, 1});    // shares the query box's top edge
    MakeBox(world, "inside", {0, 0}, {0.2f, 0.2f});
    // The query box's corner (0.5, -0.5) is about 0.141 from the centre, so the radius of 0.1
    // leaves a gap of about 0.04, although the two bounding boxes overlap.
    MakeCircle(world, "corner", {0.6f, -0.6f}, 0.1f);  // near the corner but clear of it
    int n = Physics::OverlapBox({0, 0}, {1, 1}, 0, buffer);
    EXPECT_THAT(Names(std::span<Collider* const>(buffer.data(), static_cast<size_t>(n))), ElementsAre("touching", "inside"));
    // Turned by 45 degrees the query box reaches the circle.
    n = Physics::OverlapBox({0, 0}, {1, 1}, 45, buffer);
    // The turned box has a corner at about x 0.707, past the left edge of "right" at 0.52, so that
    // box now joins the list.
    EXPECT_THAT(Names(std::span<Collider* const>(buffer.data(), static_cast<size_t>(n))),
                ElementsAre("right", "touching", "inside"));
}

TEST_F(QueriesTest, RaycastFindsTheNearestAndRaycastAllEveryColliderOnceNearestFirst) {
    MakeBox(world, "far", {6, 0}, {1, 1});
    MakeBox(world, "near", {2, 0}, {1, 1}, BodyType::Dynamic);
    auto& u = world.CreateObject("u");  // concave: the ray crosses it twice
    u.GetTransform().SetPosition({4, 0, 0});
    u.AddComponent<PolygonCollider>().SetPoints({{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {0.2f, 1}, {0.2f, -0.5f},
                                                  {-0.2f, -0.5f}, {-0.2f, 1}, {-0.5f, 1}});
    MakeBox(world, "off", {4, 5}, {1, 1});

    // At y 0.5 the ray runs level with the top edges of "near" and "far", which must still count
    // as hits. The left side of "near" is at 2 - 0.5 = 1.5, giving fraction 1.5 / 20 = 0.075.
    RaycastHit hit = Physics::Raycast({0, 0.5f}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetObject().Name(), "near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 1.5f / 20, 1e-5f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_TRUE(hit.rigidbody);
    EXPECT_EQ(hit.transform.Get(), &hit.collider->GetTransform());

    int n = Physics::RaycastAll({0, 0.5f}, {1, 0}, 20, hits);
    // The ray enters "u" at x 3.5 and again at 4.2, yet it is listed once, with the nearer
    // distance.
    EXPECT_THAT(HitNames(n), ElementsAre("near", "u", "far"));
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    EXPECT_FALSE(hits[2].rigidbody);

    // Too short to reach: nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f}, {1, 0}, 1.4f));
    // Masked out.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f}, {1, 0}, 20, Layers::MaskOf(3)));
}

TEST_F(QueriesTest, ARayStartingInsideAColliderHitsItAtDistanceZero) {
    MakeBox(world, "around", {0, 0}, {2, 2});
    MakeBox(world, "ahead", {3, 0}, {1, 1});
    int n = Physics::RaycastAll({0, 0}, {1, 0}, 10, hits);
    EXPECT_THAT(HitNames(n), ElementsAre("around", "ahead"));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vec2{0, 0}));
    // A zero-length ray is a point test.
    n = Physics::RaycastAll({0, 0}, {1, 0}, 0, hits);
    EXPECT_THAT(HitNames(n), ElementsAre("around"));
    // A zero direction also reduces the ray to a point test, whatever the distance, so "ahead" is
    // not reached.
    n = Physics::RaycastAll({0, 0}, {0, 0}, 5, hits);
    EXPECT_THAT(HitNames(n), ElementsAre("around"));
}

TEST_F(QueriesTest, EdgesAreTwoSidedAndHaveNoInside) {
    auto& floor = world.CreateObject("floor");
    floor.AddComponent<EdgeCollider>().SetPoints({{-5, 0}, {0, 0}, {5, 1}});
    RaycastHit down = Physics::Raycast({-2, 3}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.distance, 3, 1e-4f);
    // The normal faces the side the ray comes from: up for this ray, down for the one cast from
    // below.
    EXPECT_NEAR(down.normal.y, 1, 1e-4f);
    RaycastHit up = Physics::Raycast({-2, -3}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_NEAR(up.distance, 3, 1e-4f);
    EXPECT_NEAR(up.normal.y, -1, 1e-4f);
    RaycastHit slope = Physics::Raycast({2.5f, 3}, {0, -1});
    ASSERT_TRUE(slope);
    // The second segment rises from (0, 0) to (5, 1), so at x 2.5 it is at height 0.5.
    EXPECT_NEAR(slope.point.y, 0.5f, 1e-4f);
    // The point lies exactly on the first segment and still finds nothing, since an edge encloses
    // no area.
    EXPECT_EQ(Physics::OverlapPoint({-2, 0}), nullptr);
}

TEST_F(QueriesTest, BoxCastFindsCollidersAlongTheSweepNearestFirst) {
    MakeBox(world, "floor", {0, -0.5f}, {10, 1});        // top at 0
    MakeBox(world, "shelf", {0, 2}, {1, 0.2f});           // top at 2.1, bottom at 1.9
    MakeBox(world, "start", {0, 4}, {0.2f, 0.2f});        // overlapping the box at its start
    MakeBox(world, "aside", {3, 2}, {1, 1});
    int n = Physics::BoxCast({0, 4}, {1, 1}, 0, {0, -1}, 10, hits);
    EXPECT_THAT(HitNames(n), ElementsAre("start", "shelf", "floor"));
    EXPECT_EQ(hits[0].distance, 0);
    // Distance is the travel of the box, not of its centre: its bottom starts at 4 - 0.5 = 3.5 and
    // meets the shelf's top at 2.1 after 1.4.
    EXPECT_NEAR(hits[1].distance, 3.5f - 2.1f, 2e-3f);
    EXPECT_NEAR(hits[2].distance, 3.5f, 2e-3f);
    EXPECT_NEAR(hits[2].normal.y, 1, 1e-3f);
    EXPECT_NEAR(hits[2].point.y, 0, 2e-3f);
    // Distance 0 is an exact overlap test.
    n = Physics::BoxCast({0, 2.6f}, {1, 1}, 0, {0, -1}, 0, hits);
    // The box's bottom is at 2.6 - 0.5 = 2.1, level with the shelf's top, so mere touching counts
    // as overlap.
    EXPECT_THAT(HitNames(n), ElementsAre("shelf"));
    // Short of the floor.
    n = Physics::BoxCast({0, 1.4f}, {1, 1}, 0, {0, -1}, 0.8f, hits);
    // The bottom goes from 0.9 to 0.1 and stops above the floor at 0. The shelf is found because
    // the box's top starts level with its underside at 1.9.
    EXPECT_THAT(HitNames(n), ElementsAre("shelf"));
}

TEST_F(QueriesTest, ClosestPointOnEachShape) {
    auto& box = MakeBox(world, "box", {0, 0}, {2, 2});
    auto& circle = MakeCircle(world, "circle", {5, 0}, 1);
    auto* b = box.GetComponent<BoxCollider>();
    auto* c = circle.GetComponent<CircleCollider>();
    Vec2 p = Physics::ClosestPoint({3, 0.5f}, *b);
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    // A point inside the shape is returned unchanged, not pushed out to the outline.
    EXPECT_EQ(Physics::ClosestPoint({0.5f, 0.5f}, *b), (Vec2{0.5f, 0.5f}));
    p = Physics::ClosestPoint({5, 3}, *c);
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
}

TEST_F(QueriesTest, BoundsFollowTheTransformAtOnceWithScaleRotationAndOffset) {
    auto& parent = world.CreateObject("parent");
    auto& o = MakeBox(world, "box", {0, 0}, {2, 1}, std::nullopt, false, 0, &parent);
    auto* box = o.GetComponent<BoxCollider>();
    box->SetOffset({1, 0});
    parent.GetTransform().SetPosition({10, 5, 0});
    Bounds b = box->GetBounds();
    // Parent x 10 plus offset 1 gives centre 11; with a width of 2 the box spans 10 to 12.
    EXPECT_NEAR(b.center.x, 11, 1e-5f);
    EXPECT_NEAR(b.center.y, 5, 1e-5f);
    EXPECT_NEAR(b.Size().x, 2, 1e-5f);
    EXPECT_NEAR(b.Min().x, 10, 1e-5f);
    EXPECT_NEAR(b.Max().y, 5.5f, 1e-5f);
    // A negative scale mirrors the offset; the size stays positive.
    o.GetTransform().SetLocalScale({-2, 1, 1});
    b = box->GetBounds();
    // The offset is scaled too: 1 * -2 = -2 moves the centre to 8, and the half width becomes 2,
    // so the box spans 6 to 10.
    EXPECT_NEAR(b.center.x, 8, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2, 1e-5f);
    // The queries see the mirrored box too, straight away.
    EXPECT_EQ(Physics::OverlapPoint({7, 5}), box);
    EXPECT_EQ(Physics::OverlapPoint({11, 5}), nullptr);
    // A quarter turn swaps the extents.
    o.GetTransform().SetLocalScale({1, 1, 1});
    o.GetTransform().SetLocalRotation(90);
    b = box->GetBounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    // The turn also carries the offset round from (1, 0) to (0, 1), so the centre is at y 5 + 1 =
    // 6.
    EXPECT_NEAR(b.center.y, 6, 1e-5f);
    // Circles take the larger scale.
    auto& c = MakeCircle(world, "c", {0, 0}, 0.5f);
    c.GetTransform().SetLocalScale({1, -3, 1});
    // The scale counts by magnitude: 0.5 * 3 = 1.5, so the point at x 1.4 is inside.
    EXPECT_NEAR(c.GetComponent<CircleCollider>()->GetBounds().extents.x, 1.5f, 1e-5f);
    EXPECT_NE(Physics::OverlapPoint({1.4f, 0}), nullptr);
}

TEST_F(QueriesTest, BoxSizeAndOffsetChangesReachTheQueries) {
    auto& o = MakeBox(world, "box", {0, 0}, {1, 1}, BodyType::Kinematic);
    auto* box = o.GetComponent<BoxCollider>();
    EXPECT_EQ(Physics::OverlapPoint({1.2f, 0}), nullptr);
    box->SetSize({3, 1});
    // Half the new width is 1.5, which now covers x 1.2; the offset then lifts the box to y 1.5 to
    // 2.5, away from this point.
    EXPECT_EQ(Physics::OverlapPoint({1.2f, 0}), box);
    box->SetOffset({0, 2});
    EXPECT_EQ(Physics::OverlapPoint({1.2f, 0}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({1.2f, 2}), box);
}

TEST_F(QueriesTest, InactiveDisabledAndUnsimulatedCollidersAreNotFound) {
    auto& a = MakeBox(world, "a", {0, 0}, {1, 1});
    auto& b = MakeBox(world, "b", {0, 0}, {1, 1}, BodyType::Kinematic);
    auto& c = MakeBox(world, "c", {0, 0}, {1, 1}, BodyType::Dynamic);
    EXPECT_THAT(PointNames({0, 0}), ElementsAre("a", "b", "c"));
    // Three separate switches each hide a collider: its object's active flag, its own enabled flag
    // and its body's simulated flag. Undoing them must bring back the same list in the same order.
    a.SetActive(false);
    b.GetComponent<BoxCollider>()->SetEnabled(false);
    c.GetComponent<Rigidbody>()->SetSimulated(false);
    EXPECT_TRUE(PointNames({0, 0}).empty());
    EXPECT_FALSE(Physics::Raycast({-3, 0}, {1, 0}));
    a.SetActive(true);
    b.GetComponent<BoxCollider>()->SetEnabled(true);
    c.GetComponent<Rigidbody>()->SetSimulated(true);
    EXPECT_THAT(PointNames({0, 0}), ElementsAre("a", "b", "c"));
    world.Destroy(a);
    world.Step();
    EXPECT_THAT(PointNames({0, 0}), ElementsAre("b", "c"));
}

TEST(LayersTest, NamesAndMasks) {
    TestWorld world;
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::MaskOf(8), 256u);
    Layers::SetName(12, "Toys");
    // Bits 8 and 12 only: the unknown name adds nothing to the mask, though looking it up alone
    // gives -1.
    EXPECT_EQ(Layers::GetMask({"Ground", "Toys", "Nowhere"}), (1u << 8) | (1u << 12));
    EXPECT_EQ(Layers::LayerToName(12), "Toys");
    // An index with no layer gives an empty name.
    EXPECT_EQ(Layers::LayerToName(40), "");
    Layers::ResetNames();
    EXPECT_EQ(Layers::NameToLayer("Toys"), -1);
}

}  // namespace
}  // namespace Orvel
