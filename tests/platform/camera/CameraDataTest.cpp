/*
 * Proves that Camera fields written as scene JSON reach the live component and then shape its
 * view. One test runs a table of single-field cases through the shared kit, while the others load
 * whole scenes and pick up the result through Camera::Main(). The screen size is set before each
 * test because the camera's aspect depends on it.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "tests/platform/data/FieldCaseKit.h"

namespace Orvel {
namespace {

using Testing::FieldCase;

class CameraDataTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(2048, 1536); }

    std::vector<std::string> errors;
    TestWorld world;
};

const FieldCase kCameraFields[] = {
    {"Camera", "orthographicSize", "5"},
    {"Camera", "rect", "[0.5, 0, 0.5, 1]",  "", [](Component& c) {
         // The cast holds because the kit passes the component whose TypeName equals the case's
         // type.
         EXPECT_EQ(static_cast<Camera&>(c).rect, (ViewRect{0.5f, 0, 0.5f, 1}));
     }},
    {"Camera", "nearClipPlane", "1"},
    {"Camera", "farClipPlane", "50"},
    {"Camera", "sortAxis", "[0, 0, 1]"},
};

TEST_F(CameraDataTest, EveryCameraFieldLoadsFromData) {
    for (const FieldCase& c : kCameraFields) Testing::ExpectFieldLoads(world, c);
    // A field registered for Camera but absent from the table fails here, so the two must grow
    // together.
    Testing::ExpectEveryFieldHasACase(kCameraFields, {"Camera"});
}

TEST_F(CameraDataTest, ACameraFromDataShowsTheViewItDescribes) {
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Main Camera", "transform": {"position": [0, 0, -10]},
        "components": [{"type": "Camera", "fields": {"orthographicSize": 2, "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}}]}]})",
                              "view.json", nullptr, &errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The right half of the screen: 1024 x 1536 pixels over a view 4 units tall.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1024.0f / 1536.0f);
    // Pixel x 1536 is the middle of the right half (1024 + 1024 / 2), and the top row lies one
    // orthographicSize, 2, above the centre.
    Vec3 top = camera->ScreenToWorldPoint({1536, 1536, 10});
    EXPECT_NEAR(top.x, 0, 1e-3f);
    EXPECT_NEAR(top.y, 2, 1e-3f);
}

TEST_F(CameraDataTest, ARectWithTooFewNumbersIsRefusedAndNamed) {
    // A bad field does not fail the load: the call still returns true, the error names object,
    // component and field, and rect keeps covering the full view.
    ASSERT_TRUE(LoadSceneText(world, R"({"objects": [{"name": "Main Camera",
        "components": [{"type": "Camera", "fields": {"rect": [0, 0, 1]}}]}]})", "view.json", nullptr, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("object 'Main Camera', component 'Camera', field 'rect'"), std::string::npos) << errors[0];
    EXPECT_EQ(Camera::Main()->rect, (ViewRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Orvel
