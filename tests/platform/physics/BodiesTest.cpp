/*
 * Checks that bodies, colliders and transforms stay in agreement while physics runs. Tests build
 * boxes with MakeBox, change a body or a transform, then step the world or query Physics directly.
 * Collision calls from several objects go as strings into one shared journal, so their order is
 * checked as well as their number. The last test changes the world from inside a collision call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace Orvel {
namespace {

using Testing::AddJournal;
using Testing::MakeBox;
using ::testing::ElementsAre;

class BodiesTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it: components that write to the journal
    // are gone before it is.
    std::vector<std::string> journal;
    TestWorld world;

    // With a fixed step of 0.02 s, 50 steps are one second; the expected numbers in the tests rest
    // on this.
    void Steps(int n) { world.Step(n, 0.02f); }
    static Vec2 Xy(const Transform& t) { return t.Position().xy(); }
};

TEST_F(BodiesTest, ADynamicBodyFallsAndItsTransformFollowsScaledByGravityScale) {
    auto& full = MakeBox(world, "full", {0, 10}, {1, 1}, BodyType::Dynamic);
    auto& half = MakeBox(world, "half", {3, 10}, {1, 1}, BodyType::Dynamic);
    half.GetComponent<Rigidbody>()->SetGravityScale(0.5f);
    full.GetTransform().SetLocalPosition({0, 10, 2.5f});  // depth is ours, not Box2D's
    Steps(50);  // one second
    float fullDrop = 10 - full.GetTransform().Position().y;
    float halfDrop = 10 - half.GetTransform().Position().y;
    EXPECT_NEAR(fullDrop, 0.5f * 9.81f, 0.3f);
    // Both bodies are integrated with the same steps, so the stepping error largely cancels in the
    // ratio and the tolerance can be tight.
    EXPECT_NEAR(halfDrop / fullDrop, 0.5f, 0.02f);
    // Physics writes back x and y only; the depth set above must survive fifty steps.
    EXPECT_EQ(full.GetTransform().Position().z, 2.5f);
    EXPECT_NEAR(full.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.1f);
    EXPECT_EQ(full.GetComponent<Rigidbody>()->Position(), Xy(full.GetTransform()));
}

TEST_F(BodiesTest, BodiesAndTransformsAgreeAfterMovesOfEither) {
    // Kinematic, so gravity does not disturb the positions compared here.
    auto& o = MakeBox(world, "o", {0, 0}, {1, 1}, BodyType::Kinematic);
    auto* rb = o.GetComponent<Rigidbody>();
    o.GetTransform().SetPosition({2, 3, 0});
    o.GetTransform().SetRotation(30);
    // No step lies between the transform's move and this read: the body must show the new pose at
    // once, and the transform must do the same for the body's setters below.
    EXPECT_EQ(rb->Position(), (Vec2{2, 3}));
    EXPECT_NEAR(rb->Rotation(), 30, 1e-4f);
    rb->SetPosition({-1, 4});
    rb->SetRotation(-45);
    EXPECT_EQ(Xy(o.GetTransform()), (Vec2{-1, 4}));
    EXPECT_NEAR(o.GetTransform().Rotation(), -45, 1e-4f);
    // A kinematic body moved by its velocity carries its transform.
    rb->SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(o.GetTransform().Position().x, 0, 1e-3f);
    // Starting at x = -1 with 1 unit per second, one second brings the body to 0.
    EXPECT_EQ(rb->Position(), Xy(o.GetTransform()));
    rb->ZeroVelocity();
    EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
    // Moving the transform of a dynamic body teleports it.
    auto& d = MakeBox(world, "d", {10, 0}, {1, 1}, BodyType::Dynamic);
    // Without gravity the single step leaves the teleported position exact, which EXPECT_EQ needs.
    d.GetComponent<Rigidbody>()->SetGravityScale(0);
    d.GetTransform().SetPosition({20, 1, 0});
    Steps(1);
    EXPECT_EQ(d.GetComponent<Rigidbody>()->Position(), (Vec2{20, 1}));
}

TEST_F(BodiesTest, KinematicChildBodiesFollowTheirParents) {
    auto& hand = world.CreateObject("hand");
    // The box starts one unit to the right of its parent. Turning the parent by 90 degrees swings
    // that offset from (1, 0) to (0, 1), so with the parent at (5, 5) the box is at (5, 6).
    auto& held = MakeBox(world, "held", {1, 0}, {0.5f, 0.5f}, BodyType::Kinematic, false, 0, &hand);
    hand.GetTransform().SetPosition({5, 5, 0});
    hand.GetTransform().SetRotation(90);
    Steps(1);
    Vec2 p = held.GetComponent<Rigidbody>()->Position();
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);
    EXPECT_NEAR(held.GetComponent<Rigidbody>()->Rotation(), 90, 1e-3f);
    // The query shows that the collider itself moved along, not just the position the body
    // reports.
    EXPECT_EQ(Physics::OverlapPoint({5, 6})->GetObject().Name(), "held");
    // And move twice between steps without a read in between.
    hand.GetTransform().SetPosition({0, 0, 0});
    hand.GetTransform().SetPosition({-5, 0, 0});
    Steps(1);
    // The parent is still turned by 90 degrees, so the offset stays (0, 1), and only the second of
    // the two moves counts: (-5, 0) gives (-5, 1).
    p = held.GetComponent<Rigidbody>()->Position();
    EXPECT_NEAR(p.x, -5, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
}

// Adds and disables bodies up the parent chain and checks after each change which one owns the
// leaf's collider. The world is never stepped, so the dynamic root does not fall away from the
// queried points.
TEST_F(BodiesTest, AColliderBelongsToTheBodyOnItsObjectOrNearestAncestor) {
    auto& root = world.CreateObject("root");
    root.AddComponent<Rigidbody>().SetBodyType(BodyType::Dynamic);
    auto& mid = root.CreateChild("mid");
    // With std::nullopt the box gets no body of its own and has to look to its ancestors.
    auto& leaf = MakeBox(world, "leaf", {0, 0}, {1, 1}, std::nullopt, false, 0, &mid);
    auto* box = leaf.GetComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), root.GetComponent<Rigidbody>());
    EXPECT_NEAR(root.GetComponent<Rigidbody>()->Mass(), 1, 1e-4f);  // a unit box, density 1

    auto& midBody = mid.AddComponent<Rigidbody>();
    midBody.SetBodyType(BodyType::Kinematic);
    // Brings physics up to date with the new body without advancing time.
    Physics::SyncTransforms();
    EXPECT_EQ(box->AttachedRigidbody(), &midBody);
    RaycastHit hit = Physics::Raycast({-3, 0}, {1, 0});
    EXPECT_EQ(hit.rigidbody.Get(), &midBody);

    midBody.SetEnabled(false);
    Physics::SyncTransforms();
    // A disabled body no longer counts as the nearest, so ownership passes to the next one up.
    EXPECT_EQ(box->AttachedRigidbody(), root.GetComponent<Rigidbody>());
    root.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), box);  // static on its own now
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

TEST_F(BodiesTest, VelocityImpulseForceAndFrozenRotation) {
    // Gravity is off so that the velocities below come only from the impulse and the forces.
    Physics::SetGravity({0, 0});
    auto& o = MakeBox(world, "o", {0, 0}, {1, 1}, BodyType::Dynamic);
    auto* rb = o.GetComponent<Rigidbody>();
    rb->SetMass(2);
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f);
    rb->AddImpulse({4, 0});  // 2 units per second
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-4f);
    rb->ZeroVelocity();
    // Force 2 on mass 2 accelerates by 1, and one step of 0.02 s turns that into 0.02.
    rb->AddForce({2, 0});  // for one step of 0.02 s: 0.02 units per second
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 0.02f, 1e-4f);
    rb->ZeroVelocity();
    rb->SetFreezeRotation(true);
    // A push upwards at the right edge would turn a free box; frozen, its rotation must stay
    // exactly 0.
    rb->AddForceAtPosition({0, 10}, {0.5f, 0});
    Steps(5);
    EXPECT_EQ(rb->Rotation(), 0);
    rb->SetFreezeRotation(false);
    // Angular velocity is in degrees: 90 a second for 50 steps is a quarter turn.
    rb->SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(o.GetTransform().Rotation(), 90, 5);
}

TEST_F(BodiesTest, AnUnsimulatedBodyStaysPut) {
    auto& o = MakeBox(world, "o", {0, 5}, {1, 1}, BodyType::Dynamic);
    o.GetComponent<Rigidbody>()->SetSimulated(false);
    Steps(20);
    // Exact equality holds because a body that is not simulated is not integrated at all.
    EXPECT_EQ(o.GetTransform().Position().y, 5);
    o.GetComponent<Rigidbody>()->SetSimulated(true);
    Steps(20);
    EXPECT_LT(o.GetTransform().Position().y, 5);
}

TEST_F(BodiesTest, CollisionsReportContactPointsAndNormalsAndEnd) {
    // Centred at -0.5 and 1 high, the floor has its top at y = 0; the box's underside starts at
    // 0.5 and has that far to fall.
    auto& floor = MakeBox(world, "floor", {0, -0.5f}, {10, 1});
    auto& box = MakeBox(world, "box", {0, 1}, {1, 1}, BodyType::Dynamic);
    auto& floorJournal = AddJournal(floor, journal);
    auto& boxJournal = AddJournal(box, journal);
    Steps(50);
    EXPECT_THAT(journal, ElementsAre("floor.hit:box", "box.hit:floor"));
    ASSERT_EQ(boxJournal.collisions.size(), 1u);
    const Collision& c = boxJournal.collisions[0];
    // A flat landing touches at both lower corners of the box.
    EXPECT_EQ(c.contactCount, 2);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4f);  // into the box, from the floor
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02f);
    EXPECT_GT(c.relativeVelocity.y, 1);  // the floor, seen from the falling box, comes up
    EXPECT_EQ(c.collider.Get(), floor.GetComponent<BoxCollider>());
    // Each side gets the normal from its own view, so the floor's points the other way.
    EXPECT_NEAR(floorJournal.collisions[0].contacts[0].normal.y, -1, 1e-4f);
    // Resting: no further calls. Lifted away: the exits.
    journal.clear();
    Steps(10);
    EXPECT_TRUE(journal.empty());
    // The teleport ends the contact, but the part calls arrive only with the next step.
    box.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("floor.part:box", "box.part:floor"));
}

TEST_F(BodiesTest, IgnoredLayerPairsPassThroughEachOther) {
    Physics::IgnoreLayerCollision(3, 4);
    // Read back with the layers swapped: the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    MakeBox(world, "floor", {0, -0.5f}, {10, 1}, std::nullopt, false, 3);
    auto& ghost = MakeBox(world, "ghost", {0, 1}, {1, 1}, BodyType::Dynamic, false, 4);
    auto& solid = MakeBox(world, "solid", {3, 1}, {1, 1}, BodyType::Dynamic, false, 5);
    Steps(50);
    EXPECT_LT(ghost.GetTransform().Position().y, -1);
    // The box on layer 5 rests half its height above the floor's top, which shows that only the
    // ignored pair passes through.
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, NegativeScaleMirrorsTheShapeOnTheBody) {
    auto& o = world.CreateObject("o");
    o.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    o.GetTransform().SetLocalScale({-1, 1, 1});
    auto& poly = o.AddComponent<PolygonCollider>();
    poly.SetPoints({{0, 0}, {2, 0}, {0, 1}});  // a triangle to the right, mirrored to the left
    EXPECT_EQ(Physics::OverlapPoint({-0.5f, 0.2f}), &poly);
    EXPECT_EQ(Physics::OverlapPoint({0.5f, 0.2f}), nullptr);
    o.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics::OverlapPoint({0.5f, 0.2f}), &poly);
}

}  // namespace
}  // namespace Orvel

namespace Orvel {
namespace {

// On its first collision it removes the other object and drops a new box.
class Smasher : public Component {
public:
    int hits = 0;
    // Switches off whatever touched the floor and makes a replacement above it, so each hit leads
    // to another. The other collider is tested for null before use.
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        if (Collider* other = c.collider.Get()) other->GetObject().SetActive(false);
        auto& made = Testing::MakeBox(*GetObject().GetWorld(), "made", {0, 3}, {0.5f, 0.5f}, BodyType::Dynamic);
        (void)made;
    }
};

TEST(CollisionCallsTest, DeactivatingAndCreatingBodiesInsideACollisionCallIsSafe) {
    TestWorld world;
    auto& floor = Testing::MakeBox(world, "floor", {0, -0.5f}, {10, 1});
    auto& smasher = floor.AddComponent<Smasher>();
    auto& box = Testing::MakeBox(world, "box", {0, 1}, {1, 1}, BodyType::Dynamic);
    // Two seconds are enough for two hits: the first box lands after about 0.32 s, and the next
    // has 2.75 units to fall, about 0.75 s more.
    world.Step(100, 0.02f);
    EXPECT_FALSE(box.ActiveInHierarchy());
    // Each box made lands on the floor in turn and is swallowed too.
    EXPECT_GE(smasher.hits, 2);
}

}  // namespace
}  // namespace Orvel
