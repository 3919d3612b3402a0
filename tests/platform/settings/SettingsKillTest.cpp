#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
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

constexpr size_t kLargeValue = 1u << 20;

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

// The child's temporary file is a pipe the test reads from, so the child can be killed at a
// chosen byte of its write: here, half way through, while it is blocked inside write().
TEST_F(SettingsKill, AWriterKilledHalfWayThroughALargeWriteLeavesTheOldFile) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        Settings settings(file);
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(3);
        settings.SetString("big", std::string(kLargeValue, 'B'));
        ::_exit(0);
    }
    ::close(go[0]);
    const auto temp = AtomicTempPath(file, child);
    ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);

    int fd = ::open(temp.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string received(kLargeValue / 2, '\0');
    size_t got = 0;
    while (got < received.size()) {
        ssize_t n = ::read(fd, received.data() + got, received.size() - got);
        ASSERT_GT(n, 0) << "the child stopped writing early";
        got += static_cast<size_t>(n);
    }
    ::kill(child, SIGKILL);
    EXPECT_EQ(WaitForKill(child), SIGKILL);
    ::close(fd);
    EXPECT_NE(received.find("BBBB"), std::string::npos) << "the child was writing the new value";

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
