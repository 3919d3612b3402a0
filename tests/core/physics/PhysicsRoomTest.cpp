/*
 * Checks the room that bounds where objects may be, and the components that react to an object's
 * floor point. A room is either built on a detached object, whose fields are set before Attach, or
 * comes from MakeRoom, which leaves registration to the test when passed false. Constrain is
 * called directly with positions and needs no object in the room. The last test runs a whole
 * chain: a controller moves a toy, a restriction limits its floor point, a follower copies that
 * point and a counter records the landings.
 */
#include <gtest/gtest.h>

#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsFloorRestriction.h"
#include "core/physics/PhysicsObjectOnFloor.h"
#include "core/physics/PhysicsSettings.h"
#include "core/physics/PhysicsSnapToFloor.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::Core {
namespace {

using Testing::MakeObject;
using Testing::MakeRoom;

TEST(PhysicsRoomTest, PaddingsComeOffTheHeightAroundTheSameCentre) {
    TestWorld world;
    auto o = world.CreateDetached("room");
    o->GetTransform().SetPosition({1, 3, 0});
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize({10, 4});
    auto& room = o->AddComponent<PhysicsRoom>();
    room.collider = &box;
    // The checks follow Attach without a step, so the padding has to be applied while attaching,
    // when the size and the collider are already set.
    world.Attach(std::move(o));
    EXPECT_NEAR(box.Size().y, 3.7f, 1e-5f);
    EXPECT_EQ(box.Size().x, 10);
    EXPECT_NEAR(box.GetBounds().center.y, 3, 1e-5f);
    EXPECT_NEAR(room.roomHeight, 12.3f, 1e-4f);
    EXPECT_NEAR(room.GetWallHeight(), 12.3f, 1e-4f);
    // The padded box is 3.7 high around y 3, so its back edge is at 4.85 and a point at y 4 has
    // 0.85 left to it.
    EXPECT_NEAR(room.GetDistanceToWall(4), 3 + 1.85f - 4, 1e-5f);
}

TEST(PhysicsRoomTest, UnequalPaddingsMoveBothEdgesByHalfTheirSum) {
    TestWorld world;
    auto o = world.CreateDetached("room");
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize({10, 4});
    auto& room = o->AddComponent<PhysicsRoom>();
    // The paddings add up to 0.6, so the height goes from 4 to 3.4 and each edge moves in by 0.3,
    // not by 0.5 at the back and 0.1 at the front.
    room.backPadding = 0.5f;
    room.frontPadding = 0.1f;
    world.Attach(std::move(o));  // the room's own box when the field is not set
    EXPECT_NEAR(box.GetBounds().Min().y, -1.7f, 1e-5f);
    EXPECT_NEAR(box.GetBounds().Max().y, 1.7f, 1e-5f);
}

TEST(PhysicsRoomTest, ConstrainClampsIntoTheRoomAndFindsTheFloorPoint) {
    TestWorld world;
    PhysicsRoom& room = MakeRoom(world, false);  // x -10..10, front -2, back 2
    struct Case {
        Vec2 bottom;
        // The least distance a held object keeps above its floor point; 0 for one that is not held
        // up.
        float minHeight;
        Vec2 allowed, floor;
    };
    // Half sizes: the side limit is 10 - 0.5 = 9.5, while the top limit takes off the full height,
    // 2 + 16 - 2 * 0.5 = 17.
    const Vec2 extents{0.5f, 0.5f};
    const Case cases[] = {
        {{0, 0}, 0, {0, 0}, {0, 0}},                // inside the band: its own floor point
        {{0, 0.5f}, 0.5f, {0, 0.5f}, {0, 0}},       // held inside the band: straight below
        {{0, -3}, 0, {0, -2}, {0, -2}},             // in front of the floor: to the front
        {{0, -2}, 1, {0, -1}, {0, -2}},             // held low: at least minHeight above the front
        {{0, 6}, 0, {0, 6}, {0, 2}},                // high in front of the wall: the back edge
        {{0, 30}, 0, {0, 17}, {0, 2}},              // no higher than 16 above the back, less its height
        {{-20, 0}, 0, {-9.5f, 0}, {-9.5f, 0}},      // kept inside the width
        {{20, 0}, 0, {9.5f, 0}, {9.5f, 0}},
    };
    for (const Case& c : cases) {
        Vec2 floor{};
        Vec2 allowed = room.Constrain(c.bottom, extents, c.minHeight, floor);
        EXPECT_NEAR(allowed.x, c.allowed.x, 1e-5f) << c.bottom.x << "," << c.bottom.y;
        EXPECT_NEAR(allowed.y, c.allowed.y, 1e-5f) << c.bottom.x << "," << c.bottom.y;
        EXPECT_NEAR(floor.x, c.floor.x, 1e-5f) << c.bottom.x << "," << c.bottom.y;
        EXPECT_NEAR(floor.y, c.floor.y, 1e-5f) << c.bottom.x << "," << c.bottom.y;
    }
    // An object too tall to be held below the top: the held height wins, and its floor point
    // stays on the floor.
    Vec2 tallFloor{};
    // The object is 20 high, so the top limit gives 18 - 20 = -2, below the lowest held position
    // of -2 + 0.5 = -1.5. The floor point is then -1.5 - 0.5 = -2.
    const Vec2 tall = room.Constrain({0, 0}, {0.5f, 10}, 0.5f, tallFloor);
    EXPECT_NEAR(tall.y, -1.5f, 1e-5f);
    EXPECT_NEAR(tallFloor.y, -2, 1e-5f);

    room.ignoreXAxis = true;
    Vec2 floor{};
    // The same x was moved to -9.5 in the table above; with the flag set it is left alone.
    EXPECT_EQ(room.Constrain({-20, 0}, extents, 0, floor).x, -20);
}

TEST(PhysicsRoomTest, RegisteringMakesItTheSceneServiceAndDestroyingRemovesIt) {
    TestWorld world;
    PhysicsRoom& room = MakeRoom(world, false);
    EXPECT_EQ(SystemManager::Get<PhysicsRoom>(false), nullptr);
    room.Register();
    room.Register();  // twice is harmless
    EXPECT_EQ(SystemManager::Get<PhysicsRoom>(false), &room);
    world.Destroy(room.GetObject());
    // The removal is looked for after a step, so the test does not promise that the service is
    // gone as soon as Destroy returns.
    world.Step();
    EXPECT_EQ(SystemManager::Get<PhysicsRoom>(false), nullptr);
}

TEST(PhysicsSettingsTest, RegistersItselfAndGivesTheDepth) {
    TestWorld world;
    auto& o = world.CreateObject("settings");
    auto& settings = o.AddComponent<PhysicsSettings>();
    // Adding the component is enough here, while a room made with false needs its Register call.
    ASSERT_EQ(SystemManager::Get<PhysicsSettings>(false), &settings);
    EXPECT_EQ(SystemManager::Get<PhysicsSettings>()->GetDepth(), 1);
    world.Destroy(o);
    world.Step();
    EXPECT_FALSE(SystemManager::Has<PhysicsSettings>());
}

// Keeps the flag of each landing in order, so a test can check both how often the callback ran and
// what was hit; a landing on the floor gives false.
class LandingCounter : public PhysicsObjectOnFloor {
public:
    std::vector<bool> calls;
    void OnHitGround(bool hitObject) override { calls.push_back(hitObject); }
};

TEST(PhysicsModifiersTest, FollowersFloorRestrictionAndLandingComponents) {
    TestWorld world;
    MakeRoom(world);
    auto& o = MakeObject(world, "toy", {0, 0});
    auto& counter = o.GetObject().AddComponent<LandingCounter>();
    auto& restriction = o.GetObject().AddComponent<PhysicsFloorRestriction>();
    restriction.range = {-1, 0.5f};
    auto& shadow = world.CreateObject("shadow");
    // The follower takes x and y from its target, but its own z of 3 has to survive.
    shadow.GetTransform().SetPosition({0, 0, 3});
    shadow.AddComponent<PhysicsSnapToFloor>().target = &o;
    world.Step(3);

    SceneObject& finger = world.CreateObject("finger");
    ASSERT_TRUE(o.TakeControl(&finger));
    o.SetTargetHeight(0.2f);
    o.Move({1, 1.5f});  // the floor point would be at y 1.3
    world.Step(2);
    // 1.3 lies past the upper end of the range, so the floor point stops at 0.5, and the follower
    // shows this limited value too.
    EXPECT_NEAR(o.fallingOntoPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(shadow.GetTransform().Position().x, 1, 1e-5f);
    EXPECT_NEAR(shadow.GetTransform().Position().y, 0.5f, 1e-5f);
    EXPECT_EQ(shadow.GetTransform().Position().z, 3);

    o.ReleaseControl(&finger);
    o.SetTargetHeight(0);
    world.StepSeconds(1.5f);
    EXPECT_EQ(counter.calls, std::vector<bool>{false});
    // SnapToGround reports a landing even for a toy already resting on the floor, but a disabled
    // component is passed over, so the count stays at 1 until it is enabled again.
    counter.SetEnabled(false);
    o.SnapToGround();
    EXPECT_EQ(counter.calls.size(), 1u);
    counter.SetEnabled(true);
    o.SnapToGround();
    EXPECT_EQ(counter.calls.size(), 2u);
}

}  // namespace
}  // namespace Orvel::Core
