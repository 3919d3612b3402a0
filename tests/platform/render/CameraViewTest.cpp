/*
 * Checks that a frame drawn with a Camera in the world shows what that camera sees. The tests
 * change the camera or the output, draw through Frame() and compare single pixels with colours
 * worked out by hand. The sprites are small, so a view that is shifted, scaled or turned wrongly
 * misses the sampled points. The last test removes the camera and falls back to the view set on
 * the renderer.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "tests/platform/render/DrawingFixture.h"

namespace Orvel::Testing {
namespace {

// The main camera gives the view: 160 x 120 output, orthographic size 0.6 (100 pixels per unit).
class CameraView : public DrawingTest {
protected:
    CameraView() {
        camera = &world.CreateObject("camera").AddComponent<Camera>();
        camera->orthographicSize = 0.6f;
    }
    Camera* camera;
};

TEST_F(CameraView, DrawingAgreesWithTheCameraConversions) {
    camera->GetTransform().SetPosition({2, 1, -10});
    AddSprite("s", SolidSprite(kRed, 10, 10), {2.3f, 0.8f});
    Frame();
    EXPECT_EQ(Screen::Width(), kWidth) << "the output's size is the screen's";
    Vec3 s = camera->WorldToScreenPoint({2.3f, 0.8f, 0});
    // The point lies 0.3 right of the camera and 0.2 below it, so x = 80 + 30 = 110 and y = 60 -
    // 20 = 40 from the bottom, which is image row 119 - 40 = 79.
    int x = int(s.x), y = kHeight - 1 - int(s.y);  // screen pixels count from the bottom
    EXPECT_TRUE(Near(frame.Pixel(x, y), kRed));
    EXPECT_TRUE(Near(frame.Pixel(80, 60), kBackground));
    EXPECT_NEAR(s.x, 110, 0.5f);
    EXPECT_NEAR(s.y, 40, 0.5f);
}

TEST_F(CameraView, OrthographicSizeZoomsAndRotationTurnsTheView) {
    AddSprite("s", SplitSprite(20, 20));
    camera->orthographicSize = 0.3f;  // twice as close: the sprite covers 40 pixels
    Frame();
    EXPECT_TRUE(Near(frame.Pixel(62, 60), kRed));
    EXPECT_TRUE(Near(frame.Pixel(98, 60), kBlue));
    EXPECT_TRUE(Near(frame.Pixel(55, 60), kBackground));

    camera->orthographicSize = 0.6f;
    camera->GetTransform().SetLocalRotation(90);  // the view turns; the world seems to turn back
    Frame();
    EXPECT_TRUE(Near(frame.Pixel(80, 55), kRed));
    EXPECT_TRUE(Near(frame.Pixel(80, 65), kBlue));
}

TEST_F(CameraView, NarrowOutputsGetA4To3BandAndSceneRectanglesStay) {
    // A 4:3 band across 120 columns is 90 rows high, leaving 15 black rows above and below: row 5
    // is in a bar, row 20 in the band.
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(120, 120));
    AddSprite("s", SolidSprite(kRed, 10, 10));
    Frame();
    EXPECT_NEAR(camera->rect.height, 90.0f / 120.0f, 1e-4f);
    EXPECT_NEAR(camera->rect.y, 15.0f / 120.0f, 1e-4f);
    EXPECT_TRUE(Near(frame.Pixel(60, 5), kBlack));
    EXPECT_TRUE(Near(frame.Pixel(60, 20), kBackground));

    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(200, 100));
    Frame();
    EXPECT_EQ(camera->rect, (ViewRect{0, 0, 1, 1})) << "wide again: the whole output";

    // A rectangle set by hand survives the frame. It starts at column 100 of 200, so the world
    // origin lands on column 150.
    camera->rect = {0.5f, 0, 0.5f, 1};
    Frame();
    EXPECT_EQ(camera->rect, (ViewRect{0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(Near(frame.Pixel(20, 50), kBlack)) << "outside the camera's rectangle";
    EXPECT_TRUE(Near(frame.Pixel(150, 50), kRed));
}

TEST_F(CameraView, WithoutACameraThePlainViewIsUsed) {
    world.Destroy(camera->GetObject());
    world.Step();
    renderer.SetView({1, 0}, 0.6f);
    AddSprite("s", SolidSprite(kRed, 10, 10), {1, 0});
    Frame();
    EXPECT_TRUE(Near(frame.Pixel(80, 60), kRed));
}

}  // namespace
}  // namespace Orvel::Testing
