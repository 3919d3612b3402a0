/*
 * Checks the screenshot option from its parsing to the picture on disk. One test covers the parsed
 * path, the error for a missing file name and the usage text. The other two run the whole program
 * on quiet options: once into a temporary folder, where the PNG is read back and sampled, and once
 * to a path that cannot be written, where the run must count one error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartupScenes.h"
#include "app/Options.h"
#include "app/Program.h"
#include "tests/app/QuietOptions.h"
#include "tests/platform/settings/TempFolder.h"
#include "platform/camera/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace Orvel::App {
namespace {

TEST(Screenshot, OptionTakesAFile) {
    ParseResult result = ParseOptions({"--screenshot", "/tmp/a.png", "--frames", "2"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.screenshotPath, "/tmp/a.png");
    EXPECT_NE(ParseOptions({"--screenshot"}).error.find("missing value after --screenshot"), std::string::npos);
    EXPECT_NE(UsageText().find("--screenshot FILE"), std::string::npos);
}

TEST(Screenshot, HeadlessRunWritesTheLastFrameAtTheReferenceSize) {
    LogCapture log;
    // A folder of its own: two suites running at once must not write over each other's picture.
    Orvel::Testing::TempFolder folder;
    std::string path = (folder / "shot.png").string();
    Options options = Testing::QuietOptions();
    options.frames = 2;
    options.scene = kSandboxScene;
    options.screenshotPath = path;
    RunSummary summary = RunProgram(options);
    EXPECT_TRUE(summary.headless);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Screenshot written: " + path), 1) << "only the last frame";
    Image shot;
    ASSERT_TRUE(Image::LoadPng(path, shot));
    EXPECT_EQ(shot.Width(), 2048);
    EXPECT_EQ(shot.Height(), 1536);
    // The room's table top (blue) stands right of the centre, the floor band along the bottom.
    Color32 table = shot.Pixel(1444, 885);
    // Loose bounds on single channels tell blue from other colours without fixing the exact shade.
    // Rows count down from the top, so row 1498 of 1536 below lies near the bottom edge.
    EXPECT_GT(table.b, 200);
    EXPECT_LT(table.r, 120);
    Color32 floor = shot.Pixel(1224, 1498);
    EXPECT_GT(floor.r, 150);
    EXPECT_LT(floor.b, 140);
}

TEST(Screenshot, UnwritablePathIsAnError) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options = Testing::QuietOptions();
    options.frames = 1;
    // Linux lets no ordinary folder be made under /proc, so the write fails whatever rights the
    // test runs with.
    options.screenshotPath = "/proc/orvel-cannot-write-here/shot.png";
    RunSummary summary = RunProgram(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot not written to /proc/orvel-cannot-write-here/shot.png"));
}

}  // namespace
}  // namespace Orvel::App
