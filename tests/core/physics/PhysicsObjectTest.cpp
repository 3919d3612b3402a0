#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsFallOntoIgnore.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::Core {
namespace {

using Testing::Landings;
using Testing::MakeObject;
using Testing::MakeRoom;
using Testing::MakeTable;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsObjectTest : public ::testing::Test {
protected:
    Landings landings;
    TestWorld world;
    SceneObject* finger = nullptr;

    void SetUp() override { finger = &world.CreateObject("finger"); }

    // Lets the start routines find the room.
    void Settle() { world.Step(3); }
    // Picks the object up, holds it `height` above its floor and moves it by `move`.
    void Hold(PhysicsObject& o, float height, Vec2 move = {}) {
        ASSERT_TRUE(o.TakeControl(finger));
        o.SetTargetHeight(height);
        o.Move(move);
        world.Step(2);
    }
    void LetGo(PhysicsObject& o) {
        ASSERT_TRUE(o.ReleaseControl(finger));
        o.SetTargetHeight(0);
    }
    static Vec2 Body(PhysicsObject& o) { return o.rigidbody()->Position(); }
    static float Z(PhysicsObject& o) { return o.GetTransform().Position().z; }

    struct Stack {
        PhysicsObject& bottom;
        PhysicsObject& top;
    };
    // In a room, a stackable box standing at (-3, 0) and another lifted from in front of it and
    // let go over it, so it has landed on the bottom one; its landings are watched.
    Stack BuildStack() {
        MakeRoom(world);
        auto& bottom = MakeObject(world, "bottom", {-3, 0}, {.stackable = true, .layer = Testing::kSurfaceLayer});
        auto& top = MakeObject(world, "top", {-3, -1.5f});
        landings.Watch(top);
        Settle();
        Hold(top, 2.5f, {0, 1.5f});
        LetGo(top);
        world.StepSeconds(1.5f);
        EXPECT_EQ(top.fallingOntoObject(), &bottom);
        return {bottom, top};
    }
};

TEST_F(PhysicsObjectTest, StartsAsleepOnItsFloorPointOnceARoomIsFound) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {1, 0.5f});
    EXPECT_TRUE(o.isInitializing());
    EXPECT_TRUE(o.isSleeping());
    EXPECT_TRUE(o.rigidbody()->IsKinematic());
    Settle();
    EXPECT_FALSE(o.isInitializing());
    EXPECT_EQ(o.fallingOntoPosition(), (Vec2{1, 0.5f}));
    EXPECT_EQ(o.height(), 0);
    EXPECT_TRUE(o.isGrounded());
    EXPECT_FALSE(o.isFrozen());
}

TEST_F(PhysicsObjectTest, LetGoOverTheFloorBandItFallsToItsFloorPointAndReportsFalse) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    landings.Watch(o);
    Settle();
    Hold(o, 0.5f);
    EXPECT_NEAR(Body(o).y, 0.5f, 1e-5f);
    EXPECT_EQ(o.fallingOntoPosition(), (Vec2{0, 0}));
    EXPECT_NEAR(o.height(), 0.5f, 1e-5f);
    EXPECT_NEAR(Z(o), -0.5f, 1e-5f);
    LetGo(o);
    world.Step(5);
    EXPECT_TRUE(o.isFalling());
    EXPECT_LT(Body(o).y, 0.5f);
    EXPECT_THAT(landings.calls, IsEmpty());
    world.StepSeconds(0.5f);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_EQ(Body(o), (Vec2{0, 0}));
    EXPECT_TRUE(o.isSleeping());
    EXPECT_TRUE(o.rigidbody()->IsKinematic());
    EXPECT_EQ(Z(o), 0);
    world.StepSeconds(0.5f);
    EXPECT_EQ(landings.calls.size(), 1u);  // lands once
}

TEST_F(PhysicsObjectTest, SwitchedOffWhileFallingItStopsWhereItIs) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    Settle();
    Hold(o, 3);
    LetGo(o);
    world.Step(5);
    ASSERT_TRUE(o.isFalling());
    o.SetEnabled(false);
    EXPECT_TRUE(o.rigidbody()->IsKinematic());
    EXPECT_FALSE(o.isSleeping());
    const Vec2 stopped = Body(o);
    world.StepSeconds(1);
    EXPECT_EQ(Body(o), stopped);
}

TEST_F(PhysicsObjectTest, LetGoHighInFrontOfTheWallItFallsToTheBackOfTheFloor) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    landings.Watch(o);
    Settle();
    Hold(o, 0, {0, 6});  // above the back edge at 2
    EXPECT_NEAR(Body(o).y, 6, 1e-5f);
    EXPECT_NEAR(o.fallingOntoPosition().y, 2, 1e-5f);
    LetGo(o);
    world.StepSeconds(1.5f);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(o).y, 2, 1e-5f);
}

TEST_F(PhysicsObjectTest, HeldAboveATableItLandsOnTheTopEdgeAndReportsTrue) {
    MakeRoom(world);
    MakeTable(world, "table", {3, 1}, {2, 1});  // top 1.5, bottom 0.5
    auto& o = MakeObject(world, "toy", {3, -1});
    landings.Watch(o);
    Settle();
    Hold(o, 2, {0, 1});  // body at (3, 2), floor point at (3, 0) before the search
    ASSERT_NE(o.fallingOntoCollider(), nullptr);
    EXPECT_EQ(o.fallingOntoCollider()->GetObject().Name(), "table");
    EXPECT_FALSE(o.fallingOntoFallThrough());
    EXPECT_NEAR(o.fallingOntoPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(o.height(), 0.5f, 1e-5f);
    EXPECT_NEAR(Z(o), -1.5f, 1e-5f);
    LetGo(o);
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(true));
    EXPECT_NEAR(Body(o).y, 1.5f, 1e-5f);
    EXPECT_NEAR(Z(o), -1, 1e-5f);  // minus the table's full height
    EXPECT_NEAR(o.GetGroundPosition(), 0.4f, 1e-5f);  // 0.1 below the table's bottom edge
}

TEST_F(PhysicsObjectTest, HeldInFrontOfATableItFallsPastItToTheBaseLineInFront) {
    MakeRoom(world);
    MakeTable(world, "table", {3, 1}, {2, 1});
    auto& o = MakeObject(world, "toy", {3, -1});
    landings.Watch(o);
    Settle();
    Hold(o, 0.5f, {0, 1.3f});  // body at (3, 0.8): its bottom is below the table's centre
    EXPECT_EQ(o.fallingOntoCollider(), nullptr);
    EXPECT_NEAR(o.fallingOntoPosition().y, 0.4f, 1e-5f);
    LetGo(o);
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(o).y, 0.4f, 1e-5f);
}

// A surface raised off the floor (a shelf board high on the wall): a toy held in front of it
// falls to its own floor point; the base line in front of a surface is for surfaces that stand
// on the floor, and for this one it would be in the air.
TEST_F(PhysicsObjectTest, InFrontOfARaisedSurfaceItFallsToItsOwnFloorPoint) {
    MakeRoom(world);
    MakeTable(world, "board", {3, 4.5f}, {2, 0.5f});  // 4.25 to 4.75, above the back edge at 2
    auto& o = MakeObject(world, "toy", {3, 0});
    landings.Watch(o);
    Settle();
    Hold(o, 0.5f, {0, 3.8f});  // body at 4.3: its bottom below the board's centre
    EXPECT_EQ(o.fallingOntoCollider(), nullptr);
    EXPECT_NEAR(o.fallingOntoPosition().y, 2, 1e-5f) << "the back of the floor, not in front of the board";
    LetGo(o);
    world.StepSeconds(1.5f);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(o).y, 2, 1e-5f);
}

struct OverhangCase {
    const char* name;
    float x;  // of the toy's centre; the table runs from 2 to 4
    bool landsOnTable;
};

class OverhangTest : public PhysicsObjectTest, public ::testing::WithParamInterface<OverhangCase> {};

// A toy lands on a surface only with its centre over it; with most of it past the edge it falls
// past to the floor.
TEST_P(OverhangTest, ItLandsOnASurfaceOnlyWithItsCentreOverIt) {
    const OverhangCase& c = GetParam();
    MakeRoom(world);
    MakeTable(world, "table", {3, 1}, {2, 1});  // top 1.5
    auto& o = MakeObject(world, "toy", {c.x, -1});
    landings.Watch(o);
    Settle();
    Hold(o, 2, {0, 1});
    LetGo(o);
    world.StepSeconds(1.5f);
    ASSERT_EQ(landings.calls.size(), 1u);
    EXPECT_EQ(landings.calls[0], c.landsOnTable);
    EXPECT_NEAR(Body(o).y, c.landsOnTable ? 1.5f : 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverhangTest,
                         ::testing::Values(OverhangCase{"CentreOver", 3.9f, true},
                                           OverhangCase{"CentreOverTheLeftEnd", 2.05f, true},
                                           OverhangCase{"CentreJustPast", 4.05f, false},
                                           OverhangCase{"ASliverRight", 4.47f, false},
                                           OverhangCase{"ASliverLeft", 1.53f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsObjectTest, SurfacesOffTheSurfaceLayerOrIgnoredAreNotLandedOn) {
    MakeRoom(world);
    auto& offLayer = MakeTable(world, "shelf", {3, 1}, {2, 1});
    offLayer.SetLayer(0);
    auto& ignored = MakeTable(world, "tent", {-3, 1}, {2, 1});
    ignored.AddComponent<PhysicsFallOntoIgnore>();
    auto& a = MakeObject(world, "a", {3, -1});
    auto& b = MakeObject(world, "b", {-3, -1});
    Settle();
    Hold(a, 2, {0, 1});
    Hold(b, 2, {0, 1});
    EXPECT_EQ(a.fallingOntoCollider(), nullptr);
    EXPECT_EQ(b.fallingOntoCollider(), nullptr);
    EXPECT_NEAR(a.fallingOntoPosition().y, 0, 1e-5f);
}

struct StackCase {
    const char* name;
    bool stackable;
    bool bottomHeld;
    bool landsOnTop;
};

class StackingTest : public PhysicsObjectTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingTest, LandsOnAStackableSleepingObjectOnlyAndFallsPastOthers) {
    const StackCase& c = GetParam();
    MakeRoom(world);
    auto& bottom = MakeObject(world, "bottom", {-3, 0}, {.stackable = c.stackable, .layer = Testing::kSurfaceLayer});
    auto& top = MakeObject(world, "top", {-3, -1.5f});
    landings.Watch(top);
    Settle();
    SceneObject& hand = world.CreateObject("hand");
    if (c.bottomHeld) {
        ASSERT_TRUE(bottom.TakeControl(&hand));
    }
    Hold(top, 2.5f, {0, 1.5f});  // body at (-3, 2.5), over the bottom object (top edge 1)
    LetGo(top);
    world.StepSeconds(1.5f);
    ASSERT_EQ(landings.calls.size(), 1u);
    if (c.landsOnTop) {
        EXPECT_TRUE(landings.calls[0]);
        EXPECT_NEAR(Body(top).y, 1, 1e-5f);
        EXPECT_EQ(top.fallingOntoObject(), &bottom);
        EXPECT_NEAR(top.GetGroundPosition(), 0, 1e-5f);  // the base line of the bottom of the stack
    } else {
        EXPECT_FALSE(landings.calls[0]);
        EXPECT_NEAR(Body(top).y, 0, 1e-5f);
        EXPECT_EQ(top.fallingOntoObject(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StackingTest,
                         ::testing::Values(StackCase{"stackable", true, false, true},
                                           StackCase{"notStackable", false, false, false},
                                           StackCase{"held", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class StackWakeTest : public PhysicsObjectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StackWakeTest, PickingUpTheBottomOfAStackWakesTheOneOnTopUnlessItRidesOnIt) {
    const bool ridesOnIt = GetParam();
    auto [bottom, top] = BuildStack();
    if (HasFailure()) return;
    ASSERT_TRUE(top.isSleeping());
    if (ridesOnIt) top.GetTransform().SetParent(&bottom.GetTransform());

    SceneObject& hand = world.CreateObject("hand");
    ASSERT_TRUE(bottom.TakeControl(&hand));
    EXPECT_TRUE(top.isSleeping());
    world.Step(2);  // a physics step
    if (ridesOnIt) {
        EXPECT_TRUE(top.isSleeping());
        return;
    }
    EXPECT_FALSE(top.isSleeping());
    EXPECT_TRUE(top.rigidbody()->IsDynamic());
    // With the bottom object taken away it falls to the floor.
    bottom.GetTransform().SetPosition({5, 0, 0});
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, ElementsAre(true, false));
    EXPECT_NEAR(Body(top).y, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackWakeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("rider") : std::string("free"); });

class StackGoneTest : public PhysicsObjectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StackGoneTest, WhenTheBottomOfAStackGoesTheOneOnTopFallsToTheFloor) {
    const bool destroyed = GetParam();
    auto [bottom, top] = BuildStack();
    if (HasFailure()) return;

    if (destroyed)
        world.Destroy(bottom.GetObject());
    else
        bottom.GetObject().SetActive(false);
    world.StepSeconds(1.5f);
    EXPECT_THAT(landings.calls, ElementsAre(true, false));
    EXPECT_NEAR(Body(top).y, 0, 1e-4f);
    EXPECT_TRUE(top.isSleeping());
    EXPECT_EQ(top.height(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackGoneTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("destroyed") : std::string("switchedOff"); });

class RaisedStackGoneTest : public PhysicsObjectTest, public ::testing::WithParamInterface<bool> {};

// A toy stacked on a block that stands on a raised table near its edge, with its own centre past
// the edge. Its base line is the table's (0.1 in front of the table's bottom edge), behind the
// back of the floor band. When the block is taken away, whether the toy rests on it or is still
// falling onto it, the toy falls past the table to the floor, not to that line in the air.
TEST_P(RaisedStackGoneTest, WhenTheBlockUnderItIsTakenItFallsToTheFloorNotTheTablesBaseLine) {
    const bool stillFalling = GetParam();
    MakeRoom(world);                                 // floor band up to y 2
    MakeTable(world, "table", {3, 3.5f}, {2, 1});    // x 2 to 4, y 3 to 4: its base line 2.9
    auto& block = MakeObject(world, "block", {3.9f, 1.5f}, {.stackable = true, .layer = Testing::kSurfaceLayer});
    auto& toy = MakeObject(world, "toy", {4.3f, 1.5f});
    landings.Watch(toy);
    Settle();
    Hold(block, 3);  // over the table
    LetGo(block);
    world.StepSeconds(1.5f);
    ASSERT_NEAR(Body(block).y, 4, 1e-5f) << "the block stands on the table";

    Hold(toy, 5);  // centre at 4.3: over the block, past the table's edge
    ASSERT_EQ(toy.fallingOntoObject(), &block);
    ASSERT_NEAR(toy.GetGroundPosition(), 2.9f, 1e-5f);
    LetGo(toy);
    if (stillFalling) {
        world.Step(2);
        ASSERT_TRUE(toy.isFalling());
    } else {
        world.StepSeconds(1.5f);
        ASSERT_THAT(landings.calls, ElementsAre(true));
        ASSERT_NEAR(Body(toy).y, 5, 1e-5f);
    }

    SceneObject& hand = world.CreateObject("hand");
    ASSERT_TRUE(block.TakeControl(&hand));
    block.Move({-6, 0});
    world.StepSeconds(1.5f);
    EXPECT_TRUE(toy.isSleeping());
    EXPECT_EQ(landings.calls.back(), false) << "landed on the floor";
    EXPECT_NEAR(Body(toy).y, 2, 1e-4f) << "at the back of the floor band";
    EXPECT_NEAR(toy.fallingOntoPosition().y, 2, 1e-4f);
    EXPECT_EQ(toy.fallingOntoCollider(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaisedStackGoneTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("falling") : std::string("resting"); });

// A three-high stack whose middle, once the bottom is taken away, lands on a shelf a little
// higher up within the same physics step: the top must notice that the middle woke and come
// to rest on it again instead of staying where it was, inside it.
TEST_F(PhysicsObjectTest, WhenTheMiddleOfAStackLandsHigherInOneStepTheTopComesToRestOnIt) {
    auto [bottom, middle] = BuildStack();
    if (HasFailure()) return;
    middle.stackable = true;
    middle.GetObject().SetLayer(Testing::kSurfaceLayer);
    auto& top = MakeObject(world, "third", {-3, -1.5f});
    Landings topLandings;
    topLandings.Watch(top);
    Settle();
    Hold(top, 3.5f, {0, 1.5f});  // over the middle (top edge 2)
    LetGo(top);
    world.StepSeconds(1.5f);
    ASSERT_EQ(top.fallingOntoObject(), &middle);
    ASSERT_NEAR(Body(top).y, 2, 1e-5f);

    MakeTable(world, "shelf", {-3, 0.9f}, {2, 0.8f});  // top edge 1.3, its centre below the middle's bottom
    SceneObject& hand = world.CreateObject("hand");
    ASSERT_TRUE(bottom.TakeControl(&hand));
    bottom.Move({5, 0});
    world.StepSeconds(1);
    EXPECT_NEAR(Body(middle).y, 1.3f, 1e-5f);
    EXPECT_THAT(landings.calls, ElementsAre(true, true));
    EXPECT_NEAR(Body(top).y, 2.3f, 1e-5f) << "the top rests on the middle's new top edge";
    EXPECT_EQ(top.fallingOntoObject(), &middle);
    EXPECT_THAT(topLandings.calls, ElementsAre(true, true));
    EXPECT_TRUE(top.isSleeping());
}

TEST_F(PhysicsObjectTest, ExclusiveControlCannotBeTakenOverButNonExclusiveCan) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    Settle();
    SceneObject& conveyor = world.CreateObject("conveyor");
    // A conveyor first, then the finger: both succeed.
    EXPECT_TRUE(o.TakeControl(&conveyor, false));
    EXPECT_TRUE(o.TakeControl(finger, true));
    EXPECT_TRUE(o.IsController(finger));
    EXPECT_FALSE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    // The finger first: the conveyor is refused and the finger keeps it.
    EXPECT_FALSE(o.TakeControl(&conveyor, false));
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "PhysicsObject is already controlled!"));
    EXPECT_TRUE(o.IsController(finger));
    EXPECT_TRUE(o.isRemoteControlled());
    // Releasing by someone else is refused too.
    EXPECT_FALSE(o.ReleaseControl(&conveyor));
    EXPECT_TRUE(world.log.Contains(
        LogLevel::Warning, "PhysicsObject is not controlled or already controlled by another requester, can't release!"));
    EXPECT_TRUE(o.ReleaseControl(finger));
    EXPECT_FALSE(o.isRemoteControlled());
    EXPECT_TRUE(o.rigidbody()->IsDynamic());
    EXPECT_FALSE(o.ReleaseControl(finger));
    // A destroyed exclusive controller holds nothing.
    SceneObject& gone = world.CreateObject("gone");
    EXPECT_TRUE(o.TakeControl(&gone));
    world.Destroy(gone);
    world.Step();
    EXPECT_TRUE(o.TakeControl(&conveyor, false));
}

TEST_F(PhysicsObjectTest, OnlyFloorObjectsPassTablesButStillPassFallThroughSurfaces) {
    MakeRoom(world);
    MakeTable(world, "table", {3, 1}, {2, 1});
    auto& water = MakeTable(world, "water", {-3, 1}, {2, 1});
    water.AddComponent<PhysicsFallThrough>();
    auto& a = MakeObject(world, "a", {3, -1}, {.onlyFloor = true});
    auto& b = MakeObject(world, "b", {-3, -1}, {.onlyFloor = true});
    Landings bLandings;
    landings.Watch(a);
    bLandings.Watch(b);
    Settle();
    Hold(a, 2, {0, 1});
    Hold(b, 2, {0, 1});
    EXPECT_EQ(a.fallingOntoCollider(), nullptr);
    EXPECT_NEAR(a.fallingOntoPosition().y, 0, 1e-5f);
    EXPECT_EQ(b.fallingOntoCollider(), nullptr);
    EXPECT_NEAR(b.fallingOntoPosition().y, 0.4f, 1e-5f);  // in front of the water's bottom edge
    LetGo(a);
    LetGo(b);
    world.StepSeconds(1.5f);
    EXPECT_THAT(landings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(a).y, 0, 1e-5f);
    EXPECT_THAT(bLandings.calls, ElementsAre(false));
    EXPECT_NEAR(Body(b).y, 0.4f, 1e-5f);
}

TEST_F(PhysicsObjectTest, FallThroughFilterByComponentType) {
    auto& o = MakeObject(world, "toy", {0, 0});
    PhysicsFallThrough any, onlyBodies, notBodies;
    auto& surface = world.CreateObject("surface");
    auto& filter = surface.AddComponent<PhysicsFallThrough>();
    EXPECT_TRUE(filter.IsInFilter(o.GetTransform()));
    filter.filterTypeName = "Rigidbody";
    EXPECT_TRUE(filter.IsInFilter(o.GetTransform()));
    filter.isAllowed = false;
    EXPECT_FALSE(filter.IsInFilter(o.GetTransform()));
    filter.filterTypeName = "Nothing";
    EXPECT_TRUE(filter.IsInFilter(o.GetTransform()));
}

TEST_F(PhysicsObjectTest, WithNoRoomNothingIsConstrainedOrLanded) {
    auto& room = MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    landings.Watch(o);
    Settle();
    Hold(o, 0.5f);
    room.Unregister();
    // A starting object waits asleep.
    auto& late = MakeObject(world, "late", {2, 0});
    // Moves are not applied either.
    o.Move({100, 0});
    world.Step(2);
    EXPECT_NEAR(Body(o).x, 0, 1e-5f);
    LetGo(o);
    world.StepSeconds(1);
    EXPECT_THAT(landings.calls, IsEmpty());
    EXPECT_LT(Body(o).y, -3);  // the engine alone moves it
    EXPECT_TRUE(late.isInitializing());
    EXPECT_TRUE(late.isSleeping());
    room.Register();
    world.Step(3);
    EXPECT_FALSE(late.isInitializing());
}

TEST_F(PhysicsObjectTest, StartFrozenKeepsThePlacedPositionUntilWoken) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 5}, {.startFrozen = true});
    landings.Watch(o);
    Settle();
    EXPECT_TRUE(o.isFrozen());
    EXPECT_EQ(o.fallingOntoPosition(), (Vec2{0, 5}));
    world.StepSeconds(1);
    EXPECT_NEAR(Body(o).y, 5, 1e-5f);
    // Waking it again with a fresh start finds the floor.
    o.Wakeup(true, true);
    EXPECT_FALSE(o.isFrozen());
    world.StepSeconds(1.5f);
    EXPECT_TRUE(o.isSleeping());
    EXPECT_NEAR(o.fallingOntoPosition().y, 5, 1e-5f);  // startFrozen: the floor point is where it was placed
}

TEST_F(PhysicsObjectTest, HeldObjectsStayInsideTheRoom) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    Settle();
    Hold(o, 0, {50, -50});
    EXPECT_NEAR(Body(o).x, 9.5f, 1e-5f);   // right edge minus the half width
    EXPECT_NEAR(Body(o).y, -2, 1e-5f);     // the front of the floor
    EXPECT_EQ(o.fallingOntoPosition(), Body(o));
}

TEST_F(PhysicsObjectTest, SnapAndOverridePlaceTheObjectOnAGivenFloorPoint) {
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    landings.Watch(o);
    Settle();
    Hold(o, 1);
    o.SnapToGround(true, Vec2{2, 1});
    EXPECT_EQ(Body(o), (Vec2{2, 1}));
    EXPECT_EQ(o.height(), 0);
    EXPECT_TRUE(o.isSleeping());
    EXPECT_THAT(landings.calls, ElementsAre(false));
    o.OverrideFallingPosition({4, 0.5f});
    EXPECT_EQ(Body(o), (Vec2{4, 1}));
    EXPECT_NEAR(o.height(), 0.5f, 1e-5f);
    EXPECT_NEAR(Z(o), -0.5f, 1e-5f);
    o.SetDepthOverride([](PhysicsObject&) { return 7.0f; });
    o.RefreshDepth();
    EXPECT_EQ(Z(o), 7);
}

TEST_F(PhysicsObjectTest, WithoutABodyOrColliderItLogsAndStaysInactive) {
    auto& o = world.CreateObject("bare");
    o.AddComponent<PhysicsObject>();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "PhysicsObject on 'bare' needs a Rigidbody and a Collider"));
    world.Step(5);
}

}  // namespace
}  // namespace Orvel::Core
