#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/Settings.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel {
namespace {

using Testing::TempFolder;

// Large enough that a write takes many system calls, within the size a settings file may have.
constexpr size_t kLargeValue = 1u << 19;

// The letter of the file's large value when the file is whole (valid JSON holding a full-length
// value of one letter); 0 otherwise.
char WholeValueLetter(const std::filesystem::path& file) {
    nlohmann::json root = nlohmann::json::parse(TempFolder::Read(file), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("big") || !root["big"].is_string()) return 0;
    const std::string& big = root["big"].get_ref<const std::string&>();
    if (big.size() != kLargeValue || big.find_first_not_of(big[0]) != std::string::npos) return 0;
    return big[0];
}

class SettingsKill : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Settings(file).SetString("big", std::string(kLargeValue, 'A'));
        ASSERT_EQ(WholeValueLetter(file), 'A');
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // After the kill, the program reads the file without a warning and writes it again.
    void ExpectTheProgramCarriesOn() {
        LogCapture log;
        Settings after(file);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_TRUE(after.SetInt("after", 1));
        EXPECT_NE(WholeValueLetter(file), 0);
    }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
};

int WaitForKill(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// The child may write only half of its file: the system kills it inside write() at that byte
// (SIGXFSZ), with its temporary file half written. The temporary file is made new by the writer,
// so the test cannot hand it a pipe to stall it.
TEST_F(SettingsKill, AWriterKilledHalfWayThroughALargeWriteLeavesTheOldFile) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings settings(file);
        const rlimit noCore{0, 0};
        const rlimit half{kLargeValue / 2, kLargeValue / 2};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &half);
        settings.SetString("big", std::string(kLargeValue, 'B'));
        ::_exit(0);
    }
    EXPECT_EQ(WaitForKill(child), SIGXFSZ);
    const std::string written = TempFolder::Read(AtomicTempPath(file, child));
    EXPECT_EQ(written.size(), kLargeValue / 2) << "the child was killed inside its write";
    EXPECT_NE(written.find("BBBB"), std::string::npos) << "the child was writing the new value";

    EXPECT_EQ(WholeValueLetter(file), 'A');
    ExpectTheProgramCarriesOn();
}

// A child that writes on a real disk over and over is killed while its temporary file exists,
// before the rename: the file is the last whole one written.
TEST_F(SettingsKill, AWriterKilledDuringRepeatedLargeWritesLeavesTheOldOrTheNewFile) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings settings(file);
        std::string value(kLargeValue, 'A');
        for (int round = 0;; ++round) {
            std::fill(value.begin(), value.end(), round % 2 == 0 ? 'B' : 'C');
            if (!settings.SetString("big", value)) ::_exit(2);
        }
    }
    const auto temp = AtomicTempPath(file, child);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool killedMidWrite = false;
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat st {};
        if (::stat(temp.c_str(), &st) == 0) {
            ::kill(child, SIGKILL);
            killedMidWrite = true;
            break;
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) break;  // the child failed on its own
        sched_yield();
    }
    if (!killedMidWrite) ::kill(child, SIGKILL);
    EXPECT_EQ(WaitForKill(child), SIGKILL);
    ASSERT_TRUE(killedMidWrite) << "the child never wrote";

    char letter = WholeValueLetter(file);
    EXPECT_TRUE(letter == 'A' || letter == 'B' || letter == 'C') << "the file is broken";
    ExpectTheProgramCarriesOn();
}

}  // namespace
}  // namespace Orvel
