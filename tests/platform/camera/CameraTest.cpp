/*
 * Pins down how an orthographic camera converts between screen pixels, viewport fractions and
 * world points, which camera counts as main, and the lower limit on screen size. Each camera test
 * starts at 2048 x 1536. Those needing another shape resize after making the camera, so they also
 * show that the camera follows the current size rather than the one it was created with.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/testing/TestWorld.h"

namespace Orvel {
namespace {

// At 100 pixels per unit the default eps is a tenth of a pixel, which leaves room for float
// rounding through two conversions.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(2048, 1536); }

    // The default size is half the screen height at 100 pixels per unit: 1536 / 100 / 2 = 7.68.
    // Cameras share one name, so a test with two must tell them apart by reference.
    Camera& MakeCamera(Vec3 position, float size = 7.68f) {
        auto& object = world.CreateObject("Main Camera");
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }

    TestWorld world;
};

TEST_F(CameraTest, ReferenceScreenSpansTheReferenceView) {
    Camera& camera = MakeCamera({0, 0, -10});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2048.0f / 1536.0f);
    // Half the width is the size times the aspect: 7.68 * 4 / 3 = 10.24.
    EXPECT_NEAR(camera.HalfExtents().x, 10.24f, 1e-4f);
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {-10.24f, -7.68f, 0});
    ExpectNear(camera.ScreenToWorldPoint({2048, 1536, 10}), {10.24f, 7.68f, 0});
    // A z of 0 means no distance in front, so the centre pixel gives the camera's own position.
    ExpectNear(camera.ScreenToWorldPoint({1024, 768, 0}), {0, 0, -10});
    // 100 pixels per unit.
    ExpectNear(camera.ScreenToWorldPoint({1124, 668, 10}), {1, -1, 0});
}

TEST_F(CameraTest, ConversionsFollowThePositionAndRoundTrip) {
    Camera& camera = MakeCamera({3, -2, -10}, 5);
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 10}), {3, -2, 0});
    // The corner is the camera position plus the half extents: x is 3 + 6.67 and y is -2 + 5 = 3.
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 10}), {3 + 5 * 4.0f / 3.0f, 3, 0});
    // The last point lies far outside the view, so its round trip holds only if no conversion
    // clamps to the screen.
    const Vec3 points[] = {{0, 0, 0}, {4.5f, -7.25f, 2}, {-100, 30, -5}};
    for (Vec3 p : points) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p);
        ExpectNear(camera.ScreenToViewportPoint(camera.WorldToScreenPoint(p)), camera.WorldToViewportPoint(p));
    }
    // The z of a screen or viewport point is the distance in front of the camera.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 4}).z, 14, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    Screen::SetSize(1920, 1080);
    EXPECT_NEAR(camera.Aspect(), 16.0f / 9.0f, 1e-5f);
    ExpectNear(camera.ViewportToWorldPoint({1, 0.5f, 10}), {5 * 16.0f / 9.0f, 0, 0});
    ExpectNear(camera.WorldToScreenPoint({0, 5, 0}), {960, 1080, 10});
}

TEST_F(CameraTest, NarrowedRectangleMapsViewportToItsPixels) {
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    Screen::SetSize(1000, 500);
    // The rect is in fractions of the screen: 0.5 * 1000 gives a left edge and a width of 500
    // pixels. With a height of 500 the view is square, so pixel 500 maps to world x -5.
    camera.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera.PixelRect(), (ViewRect{500, 0, 500, 500}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    ExpectNear(camera.ScreenToViewportPoint({750, 250, 0}), {0.5f, 0.5f, 0});
    ExpectNear(camera.ScreenToWorldPoint({500, 0, 10}), {-5, -5, 0});
    // Left of the rectangle reads as a negative viewport x.
    EXPECT_LT(camera.ScreenToViewportPoint({100, 0, 0}).x, 0);
}

TEST_F(CameraTest, RotationAboutZTurnsTheView) {
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    Screen::SetSize(500, 500);
    // The square screen keeps both half extents at 5, so the quarter turn changes only the
    // direction of the offset, from +y to -x.
    camera.GetTransform().SetRotation(90);
    // The top centre of the view lies along the rotated up axis (-x).
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 1, 10}), {-5, 0, 0});
    ExpectNear(camera.WorldToViewportPoint({-5, 0, 0}), {0.5f, 1, 10});
}

TEST_F(CameraTest, ScreenRayStartsAtTheNearPlaneAndLooksAlongDepth) {
    Camera& camera = MakeCamera({1, 1, -10});
    // The pixel is 100 right of and 100 above the centre (1024, 768), one unit each way, which
    // added to the camera at (1, 1) gives (2, 2).
    const Ray ray = camera.ScreenPointToRay({1124, 868, 0});
    ExpectNear(ray.origin, {2, 2, -10 + camera.nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, -10});
    Camera& second = MakeCamera({5, 0, -10});
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    // Order follows enabling, not creation: switched back on, the first camera queues behind the
    // second, which stays main.
    EXPECT_EQ(Camera::Main(), &second);
    world.Destroy(second.GetObject());
    world.Step();
    EXPECT_EQ(Camera::Main(), &first);
}

TEST(ScreenTest, SizeNeverDropsBelowOnePixel) {
    TestWorld world;
    Screen::SetSize(0, -4);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::ResetSize();
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
}

}  // namespace
}  // namespace Orvel
