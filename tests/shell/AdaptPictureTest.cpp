#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/ImageCompare.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UiSystem.h"

namespace Orvel::testing {
namespace {

// content/test/scenes/AdaptPlace.json: a room laid out for 4:3 with a table and a shelf at the
// edges, a widened wall and floor, and UI kept in the safe area; drawn on wide screens with a
// notch inset.
struct WideScreen {
    const char* name;
    int width, height;
};
void PrintTo(const WideScreen& s, std::ostream* out) { *out << s.name; }

class AdaptPicture : public ::testing::TestWithParam<WideScreen> {};

TEST_P(AdaptPicture, APlaceKeepsItsEdgesAndItsUiInTheSafeArea) {
    TestWorld world;
    const int kWidth = GetParam().width, kHeight = GetParam().height;
    Screen::SetSize(kWidth, kHeight);
    UiSystem::Of(world).SetSafeArea({30, 0, kWidth - 60, kHeight});
    auto& renderer = world.GetModule<Renderer>();
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(kWidth, kHeight));
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/AdaptPlace.json", nullptr,
                              &errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.Step(2);
    // The table and the shelf keep their distance from the screen's edges as at 4:3.
    const auto screenX = [&](const char* name) {
        return Camera::Main()->WorldToScreenPoint(world.ActiveScene()->FindRoot(name)->GetTransform().Position()).x;
    };
    const float nativeMargin = (10.24f - 7.5f) * kHeight / 15.36f;
    EXPECT_NEAR(screenX("Table"), nativeMargin, 2.0f);
    EXPECT_NEAR(kWidth - screenX("Shelf"), nativeMargin, 2.0f);
    Image shot;
    ASSERT_TRUE(renderer.CaptureFrame(shot));
    ImageCompareOptions options;
    options.channelTolerance = 8;
    options.maxDifferingFraction = 0.004;
    auto result = CompareWithReference(
        shot, std::string(ORVEL_SOURCE_DIR) + "/tests/shell/references/adapt_place_" + GetParam().name + ".png", options);
    EXPECT_TRUE(result.passed) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Screens, AdaptPicture,
                         ::testing::Values(WideScreen{"21x9", 672, 288}, WideScreen{"16x10", 512, 320}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::testing
