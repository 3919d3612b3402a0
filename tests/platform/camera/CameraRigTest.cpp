#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// A camera with a rig following a target.
struct RigScene {
    RigScene() {
        SceneObject& c = world.CreateObject("Main Camera");
        c.GetTransform().SetPosition({0, 0, -10});
        camera = &c.AddComponent<Camera>();
        rig = &c.AddComponent<CameraRig>();
        target = &world.CreateObject("target").GetTransform();
        rig->follow = target;
    }
    Vec3 At() const { return camera->GetTransform().Position(); }

    TestWorld world;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    Transform* target = nullptr;
};

class CameraRigTest : public ::testing::Test, public RigScene {};

TEST_F(CameraRigTest, FollowsWithADampingPerAxisAndKeepsItsDepth) {
    rig->xDamping = 1.0f;
    rig->yDamping = 0.0f;  // at once
    target->SetPosition({10, 4, 3});
    world.Step();
    EXPECT_NEAR(At().y, 4, 1e-5f);
    EXPECT_GT(At().x, 0);
    EXPECT_LT(At().x, 1);
    EXPECT_EQ(At().z, -10);
    world.Step(59);  // one second in all: 99 % of the way
    EXPECT_NEAR(At().x, 9.9f, 0.01f);
    // Halving the frame rate covers the same way in the same time.
    RigScene other;
    other.rig->xDamping = 1.0f;
    other.target->SetPosition({10, 0, 0});
    other.world.Step(30, 1.0f / 30);
    EXPECT_NEAR(other.At().x, At().x, 1e-3f);
}

TEST_F(CameraRigTest, AForcedPositionTakesEffectAtOnceAndSwitchedOffItStays) {
    rig->ForcePosition({5, -2, 99});
    EXPECT_EQ(At(), (Vec3{5, -2, -10}));
    rig->SetEnabled(false);
    target->SetPosition({-8, 0, 0});
    world.Step(120);
    EXPECT_EQ(At(), (Vec3{5, -2, -10}));
    rig->SetEnabled(true);
    world.Step(120);
    EXPECT_NEAR(At().x, -8, 0.01f);
}

TEST_F(CameraRigTest, MovesAfterTheLateUpdatesAndBeforeDrawing) {
    // A component that moves the target in its late update is followed in the same frame.
    struct Mover : Component {
        Transform* t = nullptr;
        void OnLateUpdate() override { t->SetPosition({3, 0, 0}); }
    };
    rig->xDamping = 0;
    world.CreateObject("mover").AddComponent<Mover>().t = target;
    world.Step();
    EXPECT_NEAR(At().x, 3, 1e-6f);
}

}  // namespace
}  // namespace Orvel
