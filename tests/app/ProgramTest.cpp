/*
 * Checks the command line parser and RunProgram by what they return and log. ParseOptions gets
 * lists of arguments and must give either filled options or an error that names the problem. The
 * RunProgram tests start from QuietOptions, change the fields in question and read the RunSummary,
 * and where messages matter also a LogCapture made before the run. They cover good runs, starts
 * that must fail before the first frame, a recording that is replayed, and settings that cannot be
 * stored. The parameterised runs turn console logging off around RunProgram and on again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Program.h"
#include "app/StartupScenes.h"
#include "platform/log/Log.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

using Testing::QuietOptions;

struct OptionCase {
    // The arguments without the program's name, one entry for each word.
    std::vector<std::string> args;
    std::string error;  // part of the expected error, empty when accepted
};

class OptionsParse : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionsParse, AcceptsOrNamesTheProblem) {
    ParseResult result = ParseOptions(GetParam().args);
    // The accepted case needs an exact comparison: searching for an empty text succeeds in any
    // string, so the second branch would pass whatever the parser said.
    if (GetParam().error.empty()) EXPECT_EQ(result.error, "");
    else EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// Limits are tried on both sides: 10000000 frames pass and 10000001 do not. The long row of nines
// must get the message about the limit, not the one about whole numbers, although it fits no
// 64-bit integer. After --scene the word --frames counts as a missing value, whereas -3 after
// --frames is taken as a value and refused as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsParse,
    testing::Values(OptionCase{{}, ""}, OptionCase{{"--frames", "10", "--scene", "sandbox"}, ""},
                    OptionCase{{"--frames", "0"}, "whole number above 0"},
                    OptionCase{{"--frames", "12x"}, "whole number above 0"},
                    OptionCase{{"--frames"}, "missing value after --frames"},
                    OptionCase{{"--settings"}, "missing value after --settings"},
                    OptionCase{{"--content"}, "missing value after --content"},
                    OptionCase{{"--fly"}, "unknown option '--fly'"},
                    OptionCase{{"--scene", "--frames", "5"}, "missing value after --scene"},
                    OptionCase{{"--frames", "10000000"}, ""},
                    OptionCase{{"--frames", "10000001"}, "--frames can be at most 10000000"},
                    OptionCase{{"--frames", "99999999999999999999999"}, "--frames can be at most 10000000"},
                    OptionCase{{"--frames", "-3"}, "whole number above 0"},
                    OptionCase{{"--window", "800x600"}, ""},
                    OptionCase{{"--window", "800"}, "--window needs a size as WIDTHxHEIGHT"},
                    OptionCase{{"--window", "x600"}, "--window needs a size as WIDTHxHEIGHT"},
                    OptionCase{{"--window", "800x600x2"}, "--window needs a size as WIDTHxHEIGHT"},
                    OptionCase{{"--window", "10x600"}, "--window sides must be between 64 and 16384"},
                    OptionCase{{"--window", "800x99999999999"}, "--window sides must be between 64 and 16384"},
                    OptionCase{{"--fullscreen", "--window", "800x600"}, "cannot be used together"},
                    OptionCase{{"--windowed", "--skip-intro"}, ""},
                    OptionCase{{"--fullscreen", "--windowed"}, "cannot be used together"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) {
        // Builds a test name from the arguments, joined by underscores: --frames 12x gives
        // frames_12x. Names must differ between cases, so a new case has to differ in more than
        // the characters dropped below.
        std::string name;
        for (const std::string& arg : info.param.args) {
            if (!name.empty()) name += '_';
            // Only a leading "--" is cut off. Any other dash becomes "Minus", which turns -3 into
            // Minus3 and --skip-intro into skipMinusintro, and other signs vanish. The cast is
            // needed because isalnum is undefined for negative char values.
            for (char c : arg.substr(arg.rfind("--", 0) == 0 ? 2 : 0))
                name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : c == '-' ? "Minus" : "";
        }
        // The case without arguments leaves nothing to build from, and GoogleTest does not accept
        // an empty name.
        return name.empty() ? std::string("NoOptions") : name;
    });

TEST(Options, ValuesArriveInTheirFields) {
    ParseResult result = ParseOptions({"--frames", "7", "--scene", "sandbox", "--settings", "/tmp/s.json", "--headless",
                                       "--window", "640x480", "--verbose"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.frames, 7);
    EXPECT_EQ(result.options.windowWidth, 640);
    EXPECT_EQ(result.options.windowHeight, 480);
    EXPECT_TRUE(result.options.verbose);
    EXPECT_FALSE(result.options.fullscreen);
    // Parsed on its own, since --fullscreen is refused beside the --window used above.
    EXPECT_TRUE(ParseOptions({"--fullscreen"}).options.fullscreen);
    EXPECT_EQ(result.options.scene, "sandbox");
    EXPECT_EQ(result.options.settingsPath, "/tmp/s.json");
    EXPECT_TRUE(result.options.headless);
    EXPECT_FALSE(result.options.help);
}

TEST(Program, StartupSceneLoadsTheGameAndRunsTheFrames) {
    // Made before the run so that the messages of the start-up are caught as well.
    LogCapture log;
    Options options = QuietOptions();
    options.frames = 5;
    RunSummary summary = RunProgram(options);
    EXPECT_EQ(summary.frames, 5);
    // Twelve scenes are counted while the summary line checked below names eleven: the start-up
    // scene is in the count but not among the names.
    EXPECT_EQ(summary.scenes, 12) << "the loader, the game's services, the map, the train, the title and seven places";
    EXPECT_GT(summary.objects, 2);
    EXPECT_EQ(summary.errors, 0);
    // Nothing but a first run's note that there are no settings yet.
    EXPECT_EQ(log.Count(LogLevel::Warning), log.Count(LogLevel::Warning, "No settings file yet"));
    // The start-up scene only loads the game's scenes: the summary names those that ran.
    EXPECT_NE(summary.Line().find("ran 'Game, Map, Train, Intro, Title, Forest, Beach, Candy, Mural, Market, Home' headless for 5 frames"), std::string::npos) << summary.Line();
}

TEST(Program, TheSceneOptionStartsInAnotherScene) {
    LogCapture log;
    Options options = QuietOptions();
    options.frames = 5;
    options.scene = kSandboxScene;
    RunSummary summary = RunProgram(options);
    // Just the named scene is loaded; the start-up scene and the eleven it brings in are left out.
    EXPECT_EQ(summary.scenes, 1);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_NE(summary.Line().find("ran 'sandbox' headless for 5 frames"), std::string::npos) << summary.Line();
}

// Runs that cannot start: one error with its reason, and no frame runs.
struct FailedStart {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(Options&);
    // A part of the expected error. It is a std::string because some of the texts are put together
    // with TempDir().
    std::string error;
};

class ProgramFailedStart : public testing::TestWithParam<FailedStart> {};

TEST_P(ProgramFailedStart, IsOneErrorAndRunsNothing) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options = QuietOptions();
    GetParam().set(options);
    RunSummary summary = RunProgram(options);
    // Turned on again before the checks, so the setting does not carry over into later tests.
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.frames, 0);
    // Exactly one: the failed start must not set off further errors after the first.
    EXPECT_EQ(summary.errors, 1);
    EXPECT_FALSE(summary.started);
    EXPECT_NE(summary.Line().find("could not start: 1 error"), std::string::npos) << summary.Line();
    // The last entry is shown as a hint on failure; back() must not be called on an empty log,
    // hence the test before it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

// The unknown scene comes twice because the folder's path in the middle of its message depends on
// the machine: one case checks the text before the path, the other the text after it. The list of
// scenes is spelled out with capitals before small letters, so adding or removing a scene in the
// content means changing it here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailedStart,
    testing::Values(FailedStart{"UnknownScene", [](Options& o) { o.scene = "nowhere"; },
                                "There is no scene 'nowhere' in "},
                    FailedStart{"UnknownSceneListsThoseThatExist", [](Options& o) { o.scene = "nowhere"; },
                                "/scenes; the scenes there: Beach, Candy, Forest, Game, Home, Intro, Map, Market, Mural, Title, Train, sandbox, startup"},
                    FailedStart{"MissingContentFolder", [](Options& o) { o.contentDir = "/nonexistent/orvel-content"; },
                                "The content folder /nonexistent/orvel-content (from --content) does not exist"},
                    FailedStart{"ContentIsAFile", [](Options& o) { o.contentDir = "/dev/null"; },
                                "The content folder /dev/null (from --content) is not a folder"},
                    FailedStart{"UnusableReplayFile",
                                [](Options& o) { o.replayPath = ::testing::TempDir() + "orvel-no-such-replay.json"; },
                                "Touches cannot be replayed: "},
                    FailedStart{"ReplayOfAFolder", [](Options& o) { o.replayPath = ::testing::TempDir(); },
                                "it is a folder, not a file"},
                    FailedStart{"ReplayBeyondFloatRange",
                                [](Options& o) {
                                    o.replayPath = ::testing::TempDir() + "orvel-replay-beyond-float.json";
                                    // The unnamed stream closes at the end of this statement, so
                                    // the file is complete before RunProgram reads it. A float
                                    // reaches about 3.4e38: 1e39 is beyond it and 3e38 is not, yet
                                    // the expected message already points at the first touch, the
                                    // one with 3e38. The index in frames[0] is the position in the
                                    // list, not the frame number 2.
                                    std::ofstream(o.replayPath) << R"({"canvas": [2048, 1536], "frames": [{"frame": 2,
                                        "touches": [{"finger": 0, "phase": "Began", "x": 3e38, "y": 400, "dx": 0, "dy": 0}]},
                                        {"frame": 3, "touches": [{"finger": 0, "phase": "Moved", "x": 1e39, "y": 400,
                                        "dx": 1e39, "dy": 0}]}]})";
                                },
                                "orvel-replay-beyond-float.json: frames[0].touches[0].x must be a finite number"},
                    FailedStart{"RecordIntoAFolder", [](Options& o) { o.recordPath = ::testing::TempDir(); },
                                "Touches cannot be recorded to " + ::testing::TempDir() + ": it is a folder"},
                    FailedStart{"RecordWhereNothingCanBeWritten",
                                [](Options& o) { o.recordPath = "/proc/orvel-touches.json"; },
                                "Touches cannot be recorded to /proc/orvel-touches.json: the folder /proc cannot be used"}),
    [](const testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

TEST(Program, ARecordedRunWritesAFileThatReplays) {
    // Folders that are missing are made, as for screenshots.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "orvel-record" / "new";
    // Removes the upper folder too, so both levels are missing when the run starts, even if an
    // earlier run left them behind.
    std::filesystem::remove_all(folder.parent_path());
    Options options = QuietOptions();
    options.frames = 3;
    options.recordPath = (folder / "recorded.json").string();
    ASSERT_EQ(RunProgram(options).errors, 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(options.recordPath));
    // The file just written becomes the input. The record path is cleared so that the second run
    // does not write to the file it reads.
    options.replayPath = options.recordPath;
    options.recordPath.clear();
    RunSummary replayed = RunProgram(options);
    EXPECT_EQ(replayed.errors, 0);
    EXPECT_EQ(replayed.frames, 3);
}

// Settings that cannot be kept beyond the run are said once, at start, and the run goes on.
struct SettingsPlace {
    const char* name;
    std::string path;
    // A part of the warning that names the cause; what follows from it is the same for both cases
    // and is checked in the test.
    std::string warning;
};

class ProgramSettingsPlace : public testing::TestWithParam<SettingsPlace> {};

TEST_P(ProgramSettingsPlace, IsSaidOnceAndTheRunGoesOn) {
    // Prepared here because the table holds only the path. Calling it when the folder already
    // exists does no harm, so both cases can share it.
    std::filesystem::create_directories(::testing::TempDir() + "orvel-settings-folder");
    LogCapture log;
    Log::SetConsoleEnabled(false);
    Options options = QuietOptions();
    options.frames = 3;
    options.settingsPath = GetParam().path;
    RunSummary summary = RunProgram(options);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(summary.frames, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, GetParam().warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "changes last only for this run"), 1);
}

// /dev/null is not a folder, so nothing can be created below it, whatever rights the tests run
// with.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramSettingsPlace,
    testing::Values(SettingsPlace{"AFolder", ::testing::TempDir() + "orvel-settings-folder",
                                  "Settings file is a folder"},
                    SettingsPlace{"UnderAFile", "/dev/null/settings.json", "Settings cannot be saved"}),
    [](const testing::TestParamInfo<SettingsPlace>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::App
