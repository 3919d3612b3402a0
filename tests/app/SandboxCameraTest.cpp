#include <gtest/gtest.h>

#include <string>

#include "app/Startup.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SandboxFixture.h"

namespace Orvel::App {
namespace {

// The sandbox from content/, two screens wide: the child drags the view on the wall or the floor,
// and carrying a toy to the screen's edge scrolls it.
class SandboxCameraTest : public Testing::SandboxTest {
protected:
    float CameraX() const { return Camera::Main()->GetTransform().Position().x; }
};

TEST_F(SandboxCameraTest, DraggingTheWallMovesTheViewUpToTheRoomsEnd) {
    EXPECT_NEAR(CameraX(), 0, 1e-4f);
    const Vec2 start{1500, 1200};  // on the wall, above the toys
    touches.Down(0, start);
    world.Step();
    for (int i = 1; i <= 20; ++i) {
        touches.Move(0, start - Vec2{50.0f * float(i), 0});
        world.Step();
    }
    touches.Up(0);
    world.StepSeconds(2);
    EXPECT_NEAR(CameraX(), 10, 0.05f) << "1000 pixels to the left: 10 units to the right";
    // Far beyond the room's right end the view stops: the room ends at x 30.72.
    for (int drag = 0; drag < 3; ++drag) {
        touches.Down(0, start);
        world.Step();
        touches.Move(0, start - Vec2{1400, 0});
        world.Step();
        touches.Up(0);
        world.Step();
    }
    world.StepSeconds(2);
    EXPECT_NEAR(CameraX(), 20.48f, 0.01f);
}

TEST_F(SandboxCameraTest, CarryingAToyToTheRightEdgeScrollsTheView) {
    Core::PhysicsObject& ball = Toy("BigBall");
    const Vec2 from = ball.GetGroundPosition2D() + Vec2{0, 0.5f};
    touches.Down(0, ToScreen(from));
    world.Step();
    const Vec2 edge{0.98f * 2048, ToScreen(from).y};
    for (int i = 1; i <= 10; ++i) {
        touches.Move(0, ToScreen(from) + (edge - ToScreen(from)) * (float(i) / 10));
        world.Step();
    }
    world.StepSeconds(4);  // held at the edge
    EXPECT_GT(CameraX(), 5) << "the view has scrolled towards the carried ball";
    touches.Up(0);
    world.StepSeconds(2);
    EXPECT_GT(ball.GetGroundPosition2D().x, 10.24f) << "and the ball was carried into the new part";
}

}  // namespace
}  // namespace Orvel::App
