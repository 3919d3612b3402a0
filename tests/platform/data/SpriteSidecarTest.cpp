/*
 * Loads sprites whose settings hold out-of-range numbers and checks that each load is refused.
 * Every case writes an 8 by 8 PNG and a JSON file with the same stem into one temp folder, then
 * searches the error for the JSON file's name followed by the expected text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Image.h"
#include "platform/render/SpriteField.h"

namespace Orvel {
namespace {

// A sprite's settings file is data from outside: every number in it is checked before a sprite or
// a cast sees it, and a refusal names the file and the setting.
struct SidecarCase {
    // Used as file stem, sprite name and gtest case name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* what;
    const char* settings;
    const char* expected;
};

class SpriteSidecarTest : public ::testing::TestWithParam<SidecarCase> {};

TEST_P(SpriteSidecarTest, RefusesNumbersOutOfRangeNamingTheSetting) {
    const SidecarCase& c = GetParam();
    std::string folder = ::testing::TempDir() + "orvel-sidecars";
    std::filesystem::create_directories(folder);
    std::string png = folder + "/" + c.what + ".png";
    ASSERT_TRUE(Image(8, 8).SavePng(png));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(folder + "/" + c.what + ".json") << c.settings;
    std::string error;
    EXPECT_FALSE(LoadSpriteFile(png, c.what, error));
    EXPECT_NE(error.find(std::string(c.what) + ".json: " + c.expected), std::string::npos) << error;
}

// In RegionSumBeyondInt each number fits a 32-bit int, but 2147483647 + 2147483647 = 4294967294
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSidecarTest,
    ::testing::Values(
        SidecarCase{"RegionBeyondInt", R"({"region": [0, 0, 4294967296, 8]})", "\"region\" must be four whole numbers"},
        SidecarCase{"RegionSumBeyondInt", R"({"region": [2147483647, 0, 2147483647, 8]})",
                    "\"region\" must be four whole numbers from 0 to 65536"},
        SidecarCase{"NegativeRegion", R"({"region": [-4, 0, 4, 4]})", "\"region\" must be four whole numbers"},
        SidecarCase{"HugePixelsPerUnit", R"({"pixelsPerUnit": 1e39})", "\"pixelsPerUnit\" must be a number above 0"},
        SidecarCase{"ZeroPixelsPerUnit", R"({"pixelsPerUnit": 0})", "\"pixelsPerUnit\" must be a number above 0"},
        SidecarCase{"HugePivot", R"({"pivot": [1e30, 0]})", "\"pivot\" must be two numbers from -1000 to 1000"}),
    [](const ::testing::TestParamInfo<SidecarCase>& info) { return info.param.what; });

}  // namespace
}  // namespace Orvel
