#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Startup.h"
#include "core/input/SelectableContent.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App {
namespace {

using ::testing::ElementsAre;

// The sandbox scene read from content/ as the program reads it, on the reference screen, with
// a scripted finger; positions in the helpers are world points.
class SandboxToysTest : public Testing::SandboxTest {
protected:
    static Vec2 Body(Core::PhysicsObject& o) { return o.rigidbody()->Position(); }
    static Bounds BoundsOf(Core::PhysicsObject& o) { return o.collider()->GetBounds(); }
};

TEST_F(SandboxToysTest, EveryToyStartsInsideTheRoom) {
    ASSERT_TRUE(loaded);
    SceneObject* roomObject = Find("Room");
    ASSERT_NE(roomObject, nullptr);
    const Bounds room = roomObject->GetComponent<BoxCollider>()->GetBounds();
    SceneObject* toys = Find("Toys");
    ASSERT_NE(toys, nullptr);
    int checked = 0;
    for (const auto& child : toys->Children()) {
        auto* toy = child->GetComponent<Core::PhysicsObject>();
        if (!toy) continue;
        ++checked;
        const Bounds b = BoundsOf(*toy);
        EXPECT_GE(b.Min().x, room.Min().x) << child->Name() << " starts past the left wall";
        EXPECT_LE(b.Max().x, room.Max().x) << child->Name() << " starts past the right wall";
        EXPECT_GE(Body(*toy).y, room.Min().y) << child->Name() << " stands in front of the floor";
        EXPECT_LE(Body(*toy).y, room.Max().y) << child->Name() << " stands behind the floor";
    }
    EXPECT_GT(checked, 0);
}

// Blocks are stackable: one let go over another comes to rest on its top; the one below can
// still be touched, and taken away, the one on it falls to the floor.
TEST_F(SandboxToysTest, ABlockLetGoOverAnotherStacksOnItAndFallsWhenThatIsTakenAway) {
    ASSERT_TRUE(loaded);
    Core::PhysicsObject& red = Toy("RedBlock");
    Core::PhysicsObject& blue = Toy("BlueBlock");
    std::vector<bool> blueLandings;
    blue.AddOnHitGroundCallback([&](bool onSurface) { blueLandings.push_back(onSurface); });
    const Bounds redBox = BoundsOf(red);
    const Vec2 blueAt = BoundsOf(blue).center.xy();

    Carry(blueAt, {redBox.center.x, blueAt.y});
    EXPECT_THAT(blueLandings, ElementsAre(true));
    EXPECT_EQ(blue.fallingOntoObject(), &red);
    EXPECT_NEAR(Body(blue).y, redBox.Max().y, 1e-4f) << "on the red block's top edge";
    EXPECT_NEAR(Body(blue).x, redBox.center.x, 1e-4f);

    // The red block's lower half, below the blue one.
    const Vec2 redAt{redBox.center.x, redBox.Min().y + 0.3f};
    Carry(redAt, redAt + Vec2{3, 0});
    EXPECT_NEAR(Body(red).x, redBox.center.x + 3, 1e-3f) << "the red block was carried";
    EXPECT_THAT(blueLandings, ElementsAre(true, false));
    EXPECT_EQ(blue.fallingOntoObject(), nullptr);
    EXPECT_NEAR(Body(blue).y, redBox.Min().y, 1e-4f) << "down where the red block stood";
}

struct NearSurfaceCase {
    const char* name;
    const char* toy;
    const char* surface;  // the root whose "Top" the toy is let go by
    float dx;             // of the toy's centre from the surface's right end (+: past it)
    float dy;             // of the toy's bottom from the surface's bottom edge
};

class SandboxNearSurfaceTest : public SandboxToysTest, public ::testing::WithParamInterface<NearSurfaceCase> {};

// Let go high up beside or in front of a raised surface, a toy falls down to the floor band;
// it neither hangs on the surface by a sliver of its width nor sleeps on a line in the air.
TEST_P(SandboxNearSurfaceTest, AToyLetGoByARaisedSurfaceFallsToTheFloor) {
    const NearSurfaceCase& c = GetParam();
    ASSERT_TRUE(loaded);
    Core::PhysicsObject& toy = Toy(c.toy);
    SceneObject* top = Find(c.surface, "Top");
    ASSERT_NE(top, nullptr);
    const Bounds surface = top->GetComponent<BoxCollider>()->GetBounds();
    const Bounds room = Find("Room")->GetComponent<BoxCollider>()->GetBounds();
    std::vector<bool> landings;
    toy.AddOnHitGroundCallback([&](bool onSurface) { landings.push_back(onSurface); });

    const Vec2 from = BoundsOf(toy).center.xy();
    const Vec2 held = Body(toy) + Vec2{0, 0.5f};  // picked up
    const Vec2 wanted{surface.Max().x + c.dx, surface.Min().y + c.dy};
    Carry(from, from + (wanted - held));
    EXPECT_THAT(landings, ElementsAre(false));
    EXPECT_TRUE(toy.isSleeping());
    EXPECT_NEAR(Body(toy).y, room.Max().y, 1e-4f) << "at the back of the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SandboxNearSurfaceTest,
    ::testing::Values(
        // Nearly all of the ball past the shelf's right end: 0.036 of its 1.2 still over it.
        NearSurfaceCase{"BallMostlyPastTheShelf", "OrangeBall", "Shelf", 0.6f - 0.036f, 0.45f},
        // The cup's bottom below the middle of the table's top board.
        NearSurfaceCase{"CupInFrontOfTheTableTop", "Cup", "Table", -1.0f, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::App
