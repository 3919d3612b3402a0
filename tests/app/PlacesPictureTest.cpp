/*
 * Draws each place off screen with the software renderer and compares the frame with a stored
 * reference picture. The backend is set first, then the place is loaded, the view is fitted to its
 * area and one more step is run, so that the captured frame shows that view. Errors and warnings
 * logged on the way fail the test too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/testing/ImageCompare.h"
#include "tests/app/Places.h"

namespace Orvel::App {
namespace {

// Each place as the program draws it headless, the whole place in one picture: an output of the
// area's shape (8:3) shows its full width at the height of one screen.
class PlacesPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(PlacesPicture, TheWholePlaceLooksAsItsReference) {
    const std::string place = GetParam();
    Testing::PlaceWorld w;
    ASSERT_TRUE(w.ready);
    Renderer& renderer = w.world.GetModule<Renderer>();
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(1024, 384));
    ASSERT_TRUE(w.Load(place));
    const Bounds area = Testing::PlaceArea(w.world, place);
    ASSERT_GT(area.extents.y, 0);
    // Extents are half sizes: an area 15.36 high gives 7.68, and at 8:3 the picture then spans
    // 40.96 units across.
    renderer.SetView({area.center.x, area.center.y}, area.extents.y);
    w.world.Step(1);
    EXPECT_EQ(w.world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(w.world.log.Count(LogLevel::Warning), 0);

    Image frame;
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    std::string file = place;
    // The cast to unsigned char is needed because tolower is undefined for negative values;
    // "Forest" becomes place_forest.png.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/place_" + file + ".png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, PlacesPicture, ::testing::ValuesIn(Testing::kPlaces),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Orvel::App
