#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/log/Log.h"

namespace Orvel::App {
namespace {

struct OptionCase {
    std::vector<std::string> args;
    std::string error;  // part of the expected error, empty when accepted
};

class OptionsParse : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionsParse, AcceptsOrNamesTheProblem) {
    ParseResult result = ParseOptions(GetParam().args);
    if (GetParam().error.empty()) EXPECT_EQ(result.error, "");
    else EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsParse,
    testing::Values(OptionCase{{}, ""}, OptionCase{{"--frames", "10", "--scene", "sandbox"}, ""},
                    OptionCase{{"--frames", "0"}, "whole number above 0"},
                    OptionCase{{"--frames", "12x"}, "whole number above 0"},
                    OptionCase{{"--frames"}, "missing value after --frames"},
                    OptionCase{{"--settings"}, "missing value after --settings"},
                    OptionCase{{"--content"}, "missing value after --content"},
                    OptionCase{{"--fly"}, "unknown option '--fly'"}));

TEST(Options, ValuesArriveInTheirFields) {
    ParseResult result = ParseOptions({"--frames", "7", "--scene", "sandbox", "--settings", "/tmp/s.json", "--headless"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.frames, 7);
    EXPECT_EQ(result.options.scene, "sandbox");
    EXPECT_EQ(result.options.settingsPath, "/tmp/s.json");
    EXPECT_TRUE(result.options.headless);
    EXPECT_FALSE(result.options.help);
}

TEST(Program, StartupSceneLoadsThePlaySceneAndRunsTheFrames) {
    LogCapture log;
    Options options;
    options.frames = 5;
    options.mute = true;
    options.headless = true;
    RunSummary summary = RunProgram(options);
    EXPECT_EQ(summary.frames, 5);
    EXPECT_EQ(summary.scenes, 2);
    EXPECT_GT(summary.objects, 2);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_NE(summary.Line().find("ran 'startup' headless for 5 frames"), std::string::npos) << summary.Line();
}

TEST(Program, UnknownSceneIsAnErrorAndRunsNothing) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options;
    options.mute = true;
    options.headless = true;
    options.scene = "nowhere";
    RunSummary summary = RunProgram(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.frames, 0);
    EXPECT_EQ(summary.errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'nowhere' couldn't be loaded"));
}

TEST(Program, AReplayFileThatCannotBeUsedStopsTheRunWithTheReason) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options;
    options.mute = true;
    options.headless = true;
    options.replayPath = ::testing::TempDir() + "orvel-no-such-replay.json";
    RunSummary summary = RunProgram(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.frames, 0);
    EXPECT_EQ(summary.errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Touches cannot be replayed: "));
}

TEST(Program, ARecordedRunWritesAFileThatReplays) {
    Options options;
    options.mute = true;
    options.headless = true;
    options.frames = 3;
    options.recordPath = ::testing::TempDir() + "orvel-recorded.json";
    ASSERT_EQ(RunProgram(options).errors, 0);
    options.recordPath.clear();
    options.replayPath = ::testing::TempDir() + "orvel-recorded.json";
    RunSummary replayed = RunProgram(options);
    EXPECT_EQ(replayed.errors, 0);
    EXPECT_EQ(replayed.frames, 3);
}

}  // namespace
}  // namespace Orvel::App
