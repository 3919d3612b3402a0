#include <gtest/gtest.h>

#include "core/behaviours/CameraLoopSystem.h"
#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

TEST(CameraLoopSystemTest, NothingShowsLeftOfTheAreaAndTheFullViewComesBackPastIt) {
    TestWorld world;
    SceneObject& c = world.CreateObject("Main Camera");
    c.GetTransform().SetPosition({0, 0, -10});
    auto& camera = c.AddComponent<Camera>();
    SceneObject& a = world.CreateObject("Area");
    a.GetTransform().SetPosition({10, 0, 0});
    a.AddComponent<BoxCollider>().SetSize({10, 10});  // x from 5 to 15
    auto objectWithLoop = world.CreateDetached("Loop");
    auto& loop = objectWithLoop->AddComponent<CameraLoopSystem>();
    loop.area = a.GetComponent<BoxCollider>();
    loop.cameraMain = &camera;
    world.Attach(std::move(objectWithLoop));
    world.Step();
    // The view spans -10.24 to 10.24: the area's left edge at 5 lies at 0.744 of it.
    EXPECT_NEAR(camera.rect.x, (5 + 10.24f) / 20.48f, 1e-4f);
    EXPECT_NEAR(camera.rect.width, 1 - (5 + 10.24f) / 20.48f, 1e-4f);
    EXPECT_TRUE(loop.IsClipped());
    // The camera goes far to the right, past the area's right edge: the full view again.
    c.GetTransform().SetPosition({40, 0, -10});
    world.Step();
    EXPECT_EQ(camera.rect, (ViewRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Orvel::Core
