/*
 * Plays with the sandbox's toy box and teleport spot through the fixture's scripted finger, and
 * checks the scene objects after each wait. The fixture has already loaded the scene, so each test
 * first asserts that this succeeded. Objects are looked up by name from their roots, and the waits
 * are in world time, which passes only when the test steps the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Startup.h"
#include "core/content/ItemSpawnerBox.h"
#include "core/content/Teleport.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App {
namespace {

// The sandbox read from content/ as the program reads it: its toy box and its teleport spot,
// played with a scripted finger. Positions in the helpers are world points.
class SandboxSpawnersTest : public Testing::SandboxTest {
protected:
    // Gives the pocket's first child, or null both when the pocket is not found and when it is
    // empty.
    SceneObject* InPocket(const char* pocket) {
        SceneObject* p = Find("ToyBox", pocket);
        return p && !p->Children().empty() ? p->Children().front().get() : nullptr;
    }
    static Vec2 Centre(SceneObject& o) {
        const Vec3 c = o.GetComponent<Collider>()->GetBounds().center;
        return {c.x, c.y};
    }
};

TEST_F(SandboxSpawnersTest, TheToyBoxOffersBallsThatAreDraggedOutAndRefilled) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(2);
    // Held by Ref, so that the check after the carry can tell whether the ball still exists before
    // it is used.
    Ref<SceneObject> ball(InPocket("PocketLeft"));
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->Name(), "TealBall");
    ASSERT_NE(InPocket("PocketRight"), nullptr);

    Carry(Centre(*ball), {3, -6.5f});
    ASSERT_TRUE(ball);
    auto* toy = ball->GetComponent<Core::PhysicsObject>();
    EXPECT_NEAR(toy->rigidbody()->Position().x, 3, 0.3f) << "on the floor where it was let go";
    EXPECT_TRUE(toy->isSleeping()) << "it landed";
    // Carry has already waited 1.5 seconds after the release, so the refill has about 3 seconds in
    // all to appear.
    world.StepSeconds(1.5f);
    SceneObject* refill = InPocket("PocketLeft");
    ASSERT_NE(refill, nullptr) << "a new ball popped up";
    // The pocket must hold another object; the first ball still sitting there would not count as a
    // refill.
    EXPECT_NE(refill, ball.Get());
}

TEST_F(SandboxSpawnersTest, TappingTheToyBoxShutsItsLidOverTheBalls) {
    ASSERT_TRUE(loaded);
    world.StepSeconds(2);
    auto* box = Find("ToyBox")->GetComponent<Core::ItemSpawnerBox>();
    ASSERT_TRUE(box->isOpen());
    // Measured once while the box is open, and used for both the closing and the opening tap.
    const Vec3 front = Find("ToyBox")->GetComponent<BoxCollider>()->GetBounds().center;
    Tap({front.x, front.y});
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(Find("ToyBox", "PocketLeft")->ActiveSelf());
    EXPECT_TRUE(Find("ToyBox", "LidClosed")->ActiveSelf());
    Tap({front.x, front.y});
    EXPECT_TRUE(box->isOpen());
    EXPECT_TRUE(Find("ToyBox", "PocketLeft")->ActiveSelf());
}

TEST_F(SandboxSpawnersTest, TappingTheTeleportSpotBringsTheDuckThereInAPuffOfSmoke) {
    ASSERT_TRUE(loaded);
    SceneObject* duck = Find("Toys", "Duck");
    SceneObject* spot = Find("TeleportSpot");
    ASSERT_TRUE(duck && spot);
    auto* puff = spot->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(puff, nullptr);
    const float hidden = spot->GetComponent<Core::Teleport>()->hiddenDuration;
    const Vec3 at = spot->GetTransform().Position();

    Tap({at.x, at.y});
    world.StepSeconds(0.15f);
    EXPECT_FALSE(duck->ActiveSelf()) << "gone in a puff";
    EXPECT_GT(puff->ParticleCount(), 0);
    // With the 0.15 seconds before it, this ends at hidden + 0.05 after the tap, when the duck
    // must still be away. The next 0.4 lead to hidden + 0.45, when it must be back.
    world.StepSeconds(hidden - 0.1f);
    EXPECT_FALSE(duck->ActiveSelf()) << "hidden for its hidden duration";
    world.StepSeconds(0.4f);
    EXPECT_TRUE(duck->ActiveSelf());
    EXPECT_NEAR(duck->GetTransform().Position().x, at.x, 0.05f) << "shown on the spot";
    // The height is compared only after another second and more loosely than x, which leaves the
    // duck time to come to rest.
    world.StepSeconds(1);
    EXPECT_NEAR(duck->GetTransform().Position().y, at.y, 0.3f);
}

}  // namespace
}  // namespace Orvel::App
