/*
 * Checks a shadow tied to a physics object, a shadow that casts a ray from its caster to find the
 * ground, and a z derived from an object's height on the screen. PhysicsShadow works from the
 * physics object above it in the hierarchy, while Shadow needs a caster pointer and ground
 * colliders. Both shrink the sprite as the distance to the ground grows and hide it by switching
 * off its SpriteRenderer. Positions, scales and visibility are brought up to date by stepping the
 * world, so the tests change the scene, step, and then read the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/physics/FakeDepthContent.h"
#include "core/physics/Ground.h"
#include "core/physics/PhysicsShadow.h"
#include "core/physics/Shadow.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/core/physics/DepthTestKit.h"

namespace Orvel::Core {
namespace {

using Testing::MakeObject;
using Testing::MakeRoom;
using Testing::MakeTable;

class PhysicsShadowTest : public ::testing::Test {
protected:
    TestWorld world;
    // Uses world, so it must stay declared after it: members are initialised in the order of their
    // declaration.
    SceneObject* finger = &world.CreateObject("finger");

    // A shadow sprite under an object, 0.05 in front of its floor point and 1.5 wide.
    PhysicsShadow& AddShadow(PhysicsObject& o) {
        SceneObject& s = world.CreateObject("shadow", &o.GetObject());
        // Offset and scale are set before PhysicsShadow is added, and are the base that the
        // expected positions and sizes are worked out from.
        s.GetTransform().SetLocalPosition({0, -0.05f, 0.2f});
        s.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
        s.AddComponent<SpriteRenderer>();
        return s.AddComponent<PhysicsShadow>();
    }
    // May be called again while the finger already holds the toy, to change its height. The move
    // is a shift, not a target, so the default asks for none. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    void Hold(PhysicsObject& o, float height, Vec2 move = {}) {
        ASSERT_TRUE(o.TakeControl(finger));
        o.SetTargetHeight(height);
        o.Move(move);
        world.Step(3);
    }
    static bool Drawn(PhysicsShadow& s) { return s.GetObject().GetComponent<SpriteRenderer>()->Enabled(); }
};

TEST_F(PhysicsShadowTest, StaysOnTheFloorPointAndShrinksToAFifthAtTheWallHeight) {
    PhysicsRoom& room = MakeRoom(world);
    auto& toy = MakeObject(world, "toy", {1, -1});
    PhysicsShadow& shadow = AddShadow(toy);
    world.Step(3);
    const float wall = room.GetWallHeight();
    struct Case {
        float height;
        // Falls in a straight line, 1 - 0.8 * height / wall: at half the wall height it is 0.6, so
        // a sprite of 1.5 by 0.5 becomes 0.9 by 0.3.
        float share;  // of the size on the floor
    };
    for (Case c : {Case{0.25f * wall, 0.8f}, Case{0.5f * wall, 0.6f}, Case{wall, 0.2f}}) {
        Hold(toy, c.height);
        ASSERT_NEAR(toy.height(), c.height, 1e-3f) << "the toy is held this high";
        Vec3 at = shadow.GetTransform().Position();
        EXPECT_NEAR(at.x, 1, 1e-4f);
        EXPECT_NEAR(at.y, toy.GetGroundPosition() - 0.05f, 1e-4f) << c.height;
        EXPECT_NEAR(at.z, 0.2f, 1e-6f);
        Vec3 scale = shadow.GetTransform().LocalScale();
        // The sprite is still shrunk from the round before, yet the share is taken of the first
        // size, so the scale must not build up from one height to the next.
        EXPECT_NEAR(scale.x, 1.5f * c.share, 1e-4f) << c.height;
        EXPECT_NEAR(scale.y, 0.5f * c.share, 1e-4f);
        EXPECT_TRUE(Drawn(shadow));
    }
}

TEST_F(PhysicsShadowTest, HiddenOverATableTheToyWillLandOnUnlessToldToShowThere) {
    MakeRoom(world);
    MakeTable(world, "table", {3, 1}, {2, 1});
    auto& toy = MakeObject(world, "toy", {3, -1});
    PhysicsShadow& shadow = AddShadow(toy);
    world.Step(3);
    Hold(toy, 0.5f);
    EXPECT_TRUE(Drawn(shadow));  // over the floor
    Hold(toy, 2, {0, 1});        // over the table top
    // Makes sure the table is what would catch the toy; otherwise the sprite could be hidden for
    // some other reason.
    ASSERT_NE(toy.fallingOntoCollider(), nullptr);
    EXPECT_FALSE(Drawn(shadow));
    // The toy stays where it is, so the flag alone has to bring the sprite back on the next step.
    shadow.onlyShowOnGround = false;
    world.Step();
    EXPECT_TRUE(Drawn(shadow));
}

TEST_F(PhysicsShadowTest, AFrozenToysShadowShowsOnlyWhenAllowedOrOnceItWakes) {
    MakeRoom(world);
    auto& shown = MakeObject(world, "shown", {-2, 0}, {.startFrozen = true});
    auto& hidden = MakeObject(world, "hidden", {2, 0}, {.startFrozen = true});
    PhysicsShadow& a = AddShadow(shown);
    PhysicsShadow& b = AddShadow(hidden);
    // Both toys start frozen, and only this shadow has the flag off, so the flag explains the
    // difference between the two.
    b.showForFrozen = false;
    world.Step(3);
    ASSERT_TRUE(hidden.isFrozen());
    EXPECT_TRUE(Drawn(a));
    EXPECT_FALSE(Drawn(b));
    // Taking control ends the freeze, so the sprite appears although showForFrozen is still off.
    Hold(hidden, 0.3f);
    EXPECT_FALSE(hidden.isFrozen());
    EXPECT_TRUE(Drawn(b));
}

TEST_F(PhysicsShadowTest, WithoutAPhysicsObjectAboveItIsReportedAndRemoved) {
    SceneObject& lone = world.CreateObject("lonely");
    SceneObject& s = world.CreateObject("shadow", &lone);
    s.AddComponent<PhysicsShadow>();
    world.Step();
    // The message names the parent, not the shadow, and the shadow's whole object is removed,
    // which leaves the parent without children.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Failed to find PhysicsObject in parent: lonely"));
    EXPECT_EQ(lone.Children().size(), 0u);
}

class ShadowTest : public ::testing::Test {
protected:
    TestWorld world;

    // A ground collider whose top is at y 0, and a caster `height` above it with a shadow below.
    struct Scene {
        // Both refer to objects owned by the world, so a Scene must not outlive it.
        SceneObject& caster;
        Shadow& shadow;
    };
    // The box is 1 high, so its centre goes 0.5 below the wanted top: a top of -3 gives y -3.5.
    // The Ground component is optional, and the test with the shelf finds its floor without it.
    SceneObject& GroundAt(const std::string& name, float top, bool marked) {
        SceneObject& g = world.CreateObject(name);
        g.SetLayer(Layers::NameToLayer("Ground"));
        g.GetTransform().SetPosition({0, top - 0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({10, 1});
        if (marked) g.AddComponent<Ground>();
        return g;
    }
    Scene Caster(float height, bool isRotationBased = false, float factor = 0) {
        auto casterObject = world.CreateDetached("caster");
        casterObject->GetTransform().SetPosition({1, height, 0});
        SceneObject& caster = world.Attach(std::move(casterObject));
        // Stays detached until its fields are set, because a Shadow added to a live object without
        // a caster reports an error at once.
        auto shadowObject = world.CreateDetached("shadow");
        shadowObject->GetTransform().SetPosition({1, height, 0});  // no offset from the caster
        shadowObject->GetTransform().SetLocalScale({2, 1, 1});
        shadowObject->AddComponent<SpriteRenderer>();
        auto& shadow = shadowObject->AddComponent<Shadow>();
        shadow.caster = &caster.GetTransform();
        shadow.isRotationBased = isRotationBased;
        shadow.rotationScaleFactor = factor;
        world.Attach(std::move(shadowObject));
        return {caster, shadow};
    }
};

TEST_F(ShadowTest, ACaster2AndAHalfAboveTheGroundHasAShadowOf055OnTheGroundAtZ0) {
    GroundAt("floor", 0, true);
    Scene s = Caster(0.0f);
    world.Step();
    s.caster.GetTransform().SetPosition({3, 2.5f, 0});
    world.Step();
    Vec3 at = s.shadow.GetTransform().Position();
    EXPECT_NEAR(at.x, 3, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_EQ(at.z, 0);
    // The distance of 2.5 is half of the greatest one, 5, so the factor is halfway from 1 to 0.1,
    // which is 0.55. It multiplies the sprite's own scale of 2 by 1.
    EXPECT_NEAR(s.shadow.GetTransform().LocalScale().x, 2 * 0.55f, 1e-4f);
    EXPECT_NEAR(s.shadow.GetTransform().LocalScale().y, 0.55f, 1e-4f);
    s.caster.GetTransform().SetPosition({3, 9, 0});
    world.Step();
    // Without a limit, the distance of 9 would give 1 - 0.9 * 9 / 5 = -0.62 and turn the sprite
    // over.
    EXPECT_NEAR(s.shadow.GetTransform().LocalScale().y, 0.1f, 1e-4f);  // beyond the greatest distance
}

TEST_F(ShadowTest, ARayStartingInsideAColliderSkipsItForTheOneBelow) {
    GroundAt("floor", -3, false);
    GroundAt("shelf", 1, false);  // from 0 to 1: the caster starts inside
    Scene s = Caster(0.5f);
    world.Step();
    EXPECT_NEAR(s.shadow.GetTransform().Position().y, -3, 1e-4f);
    // The distance runs from the caster at 0.5 to the floor at -3, which is 3.5, so the factor is
    // 1 - 0.9 * 0.7 = 0.37.
    EXPECT_NEAR(s.shadow.GetTransform().LocalScale().y, 1 + (0.1f - 1) * (3.5f / 5), 1e-4f);
}

TEST_F(ShadowTest, WithNoGroundBelowItHangsUnderTheCasterAtItsOwnScale) {
    Scene s = Caster(2);
    // The z of 0.7 tells this case from a hit, which would put the shadow at z 0.
    s.shadow.GetTransform().SetPosition({1, 2, 0.7f});
    world.Step(3);
    Vec3 at = s.shadow.GetTransform().Position();
    EXPECT_NEAR(at.y, 2, 1e-4f);
    EXPECT_NEAR(at.z, 0.7f, 1e-6f);
    EXPECT_NEAR(s.shadow.GetTransform().LocalScale().x, 2, 1e-5f);  // kept, not shrunk frame by frame
}

TEST_F(ShadowTest, ATiltOf90DegreesWithFactor1ScalesBy0496) {
    Scene s = Caster(0, true, 1);
    s.caster.GetTransform().SetLocalRotation(90);
    // No step is needed, since TiltFactor works from the caster's present rotation: 1 - 90 *
    // 0.0056 = 0.496.
    EXPECT_NEAR(s.shadow.TiltFactor(), 0.496f, 1e-5f);
    s.caster.GetTransform().SetLocalRotation(270);  // folds to 90
    EXPECT_NEAR(s.shadow.TiltFactor(), 0.496f, 1e-5f);
    // The direction of the tilt does not matter: -30 counts as 30 and gives 0.832.
    s.caster.GetTransform().SetLocalRotation(-30);
    EXPECT_NEAR(s.shadow.TiltFactor(), 1 - 30 * 0.0056f, 1e-5f);
}

TEST_F(ShadowTest, AnInactiveCasterHidesItsShadowAndAMissingOneIsAnError) {
    GroundAt("floor", 0, true);
    Scene s = Caster(1);
    world.Step();
    s.caster.SetActive(false);
    world.Step();
    EXPECT_FALSE(s.shadow.GetObject().GetComponent<SpriteRenderer>()->Enabled());
    // The sprite has to come back as well, so the shadow must go on watching a caster that is
    // inactive.
    s.caster.SetActive(true);
    world.Step();
    EXPECT_TRUE(s.shadow.GetObject().GetComponent<SpriteRenderer>()->Enabled());

    SceneObject& orphan = world.CreateObject("orphan shadow");
    orphan.AddComponent<Shadow>();
    // Checked without a step: adding the component to a live object is enough to get the error.
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Caster can't be null! Object: orphan shadow"));
}

struct DepthCase {
    const char* name;
    float y;
    float z;
};
// GoogleTest finds this through the type's namespace and prints the name in its messages instead
// of the raw bytes.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

// Heights 0 (front) to 10 (back) map to z 0 to 5; beyond the ends the depth stays at the end.
const DepthCase kDepths[] = {{"Bottom", 0, 0}, {"Middle", 5, 2.5f}, {"Top", 10, 5}, {"Below", -4, 0}, {"Above", 14, 5}};

class FakeDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(FakeDepth, GivesAZFromTheHeightOnTheScreen) {
    TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    // The parent's z of 1 keeps world and local depth apart: for Middle, a world z of 2.5 is a
    // local z of 1.5, so the last check fails if useLocal has no effect.
    parent.GetTransform().SetPosition({0, 0, 1});
    SceneObject& o = world.CreateObject("o", &parent);
    // The starting z of 7 lies outside the depth range, so a z that was never written cannot pass.
    o.GetTransform().SetPosition({2, GetParam().y, 7});
    auto& depth = o.AddComponent<FakeDepthContent>();
    depth.heightRange = {0, 10};
    depth.depthRange = {0, 5};
    world.Step();
    EXPECT_NEAR(o.GetTransform().Position().z, GetParam().z, 1e-5f);
    EXPECT_NEAR(o.GetTransform().Position().y, GetParam().y, 1e-5f);
    depth.useLocal = true;
    world.Step();
    EXPECT_NEAR(o.GetTransform().LocalPosition().z, GetParam().z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, FakeDepth, ::testing::ValuesIn(kDepths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeDepthContentTest, EqualEndsOfTheHeightRangeWarnOnceAndLeaveTheDepth) {
    TestWorld world;
    SceneObject& o = world.CreateObject("o");
    o.GetTransform().SetPosition({0, 3, 1});
    auto& depth = o.AddComponent<FakeDepthContent>();
    // Equal ends leave no span to divide by, so the z of 1 is kept. Three steps with a count of 1
    // show that the warning is not repeated on each step.
    depth.heightRange = {2, 2};
    world.Step(3);
    EXPECT_EQ(o.GetTransform().Position().z, 1);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "heightRange needs two different values"), 1);
}

}  // namespace
}  // namespace Orvel::Core
