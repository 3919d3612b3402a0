#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/log/Log.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

using Testing::QuietOptions;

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
    Options options = QuietOptions();
    options.frames = 5;
    RunSummary summary = RunProgram(options);
    EXPECT_EQ(summary.frames, 5);
    EXPECT_EQ(summary.scenes, 2);
    EXPECT_GT(summary.objects, 2);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_NE(summary.Line().find("ran 'startup' headless for 5 frames"), std::string::npos) << summary.Line();
}

// Runs that cannot start: one error with its reason, and no frame runs.
struct FailedStart {
    const char* name;
    void (*set)(Options&);
    const char* error;
};

class ProgramFailedStart : public testing::TestWithParam<FailedStart> {};

TEST_P(ProgramFailedStart, IsOneErrorAndRunsNothing) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options = QuietOptions();
    GetParam().set(options);
    RunSummary summary = RunProgram(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.frames, 0);
    EXPECT_EQ(summary.errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailedStart,
    testing::Values(FailedStart{"UnknownScene", [](Options& o) { o.scene = "nowhere"; },
                                "Scene 'nowhere' couldn't be loaded"},
                    FailedStart{"UnusableReplayFile",
                                [](Options& o) { o.replayPath = ::testing::TempDir() + "orvel-no-such-replay.json"; },
                                "Touches cannot be replayed: "}),
    [](const testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

TEST(Program, ARecordedRunWritesAFileThatReplays) {
    Options options = QuietOptions();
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
