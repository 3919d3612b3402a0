/*
 * Calls the program's entry point inside the test process and checks the exit code together with
 * what lands on each output stream. RunMain does the capturing and then puts the console log level
 * back, so a verbose run does not make later tests noisy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/log/Log.h"

namespace Orvel::App {
namespace {

struct Output {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the command-line entry as a person would, catching what it prints.
Output RunMain(std::vector<std::string> args) {
    args.insert(args.begin(), "orvel");
    // The pointers are taken only after the program name is inserted, since inserting can move the
    // strings. `args` outlives the call to Main, which keeps them valid.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Output o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.code = Main(static_cast<int>(argv.size()), argv.data());
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    Log::SetConsoleLevel(LogLevel::Error);  // as the test worlds keep it
    return o;
}

TEST(MainOutput, ANormalRunPrintsTheSummaryWithoutInformationLines) {
    const std::string shot = ::testing::TempDir() + "orvel-main-shot.png";
    Output o = RunMain({"--headless", "--mute", "--frames", "3", "--screenshot", shot});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("orvel: ran 'Game, Map, Train, Intro, Title, Forest, Beach, Candy, Mural, Market, Home' headless for 3 frames"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("[info]"), std::string::npos) << o.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));

    // The same run with one more switch, which shows that the information line is held back by
    // default and not simply absent.
    Output verbose = RunMain({"--headless", "--mute", "--frames", "3", "--screenshot", shot, "--verbose"});
    EXPECT_NE(verbose.out.find("[info] Screenshot written: " + shot), std::string::npos) << verbose.out;
}

TEST(MainOutput, ABadCommandLineSaysWhatIsWrongInTwoLines) {
    Output o = RunMain({"--frames", "20000000"});
    EXPECT_EQ(o.code, 2);
    // Compared whole, so an extra line would fail.
    EXPECT_EQ(o.err, "orvel: --frames can be at most 10000000, not 20000000\n(orvel --help lists the options)\n");
    EXPECT_EQ(o.out, "");
}

TEST(MainOutput, ARunThatCannotStartSaysSoInsteadOfASummaryOfNothing) {
    Output o = RunMain({"--headless", "--mute", "--scene", "nosuch"});
    // A run that fails to start gives 1, apart from the 2 of a bad command line.
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("[error] There is no scene 'nosuch'"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "orvel: 'nosuch' could not start: 1 error\n");
}

}  // namespace
}  // namespace Orvel::App
