#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/settings/AtomicFile.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel {
namespace {

using Testing::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
    LogCapture log;
};

TEST_F(SettingsTest, ValuesSurviveAReload) {
    {
        Settings settings(file);
        EXPECT_TRUE(settings.SetFloat("sound_volume", 0.25f));
        EXPECT_TRUE(settings.SetInt("runs", -7));
        EXPECT_TRUE(settings.SetString("collection_tunnels", "0,2"));
        EXPECT_TRUE(settings.SetString("empty", ""));
        EXPECT_TRUE(settings.SetFloat("whole", 1.0f));
    }
    log.Clear();
    Settings reread(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(reread.GetFloat("sound_volume", 1.0f), 0.25f);
    EXPECT_EQ(reread.GetInt("runs", 0), -7);
    EXPECT_EQ(reread.GetString("collection_tunnels"), "0,2");
    EXPECT_TRUE(reread.HasKey("empty"));
    EXPECT_EQ(reread.GetString("empty", "default"), "");
    // A float that happens to be whole stays a float.
    EXPECT_FLOAT_EQ(reread.GetFloat("whole"), 1.0f);
    EXPECT_EQ(reread.GetInt("whole", 5), 5);
}

TEST_F(SettingsTest, MissingKeysReadAsTheirDefaults) {
    Settings settings(file);
    EXPECT_FALSE(settings.HasKey("sound_volume"));
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume", 1.0f), 1.0f);
    EXPECT_EQ(settings.GetInt("n", 3), 3);
    EXPECT_EQ(settings.GetString("s", "x"), "x");
}

TEST_F(SettingsTest, AnotherKindOfValueReadsAsTheDefaultWithOneWarning) {
    Settings settings(file);
    settings.SetString("sound_volume", "loud");
    settings.SetFloat("ratio", 0.5f);
    settings.SetInt("count", 4);
    log.Clear();

    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume", 1.0f), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Setting 'sound_volume' is not a float"), 1);
    EXPECT_EQ(settings.GetInt("ratio", 9), 9);
    EXPECT_EQ(settings.GetString("count", "none"), "none");
    // An int reads as a float without complaint.
    EXPECT_FLOAT_EQ(settings.GetFloat("count"), 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsWithOneWarningAndIsMadeOnTheFirstWrite) {
    const auto nested = folder / "not/yet/there/settings.json";
    Settings settings(nested);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.0f));
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_FLOAT_EQ(Settings(nested).GetFloat("sound_volume", 1.0f), 0.0f);
}

struct DamagedFile {
    const char* name;
    std::string content;
    // A key that is still read from the file, when the damage leaves some of it usable.
    std::optional<std::pair<std::string, int>> survivor;
    friend void PrintTo(const DamagedFile& d, std::ostream* out) { *out << d.name; }
};

class DamagedSettingsTest : public SettingsTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsTest, GivesDefaultsWithOneWarningAndIsReplacedOnTheNextWrite) {
    const std::string good = R"({"sound_volume": 0.0, "runs": 3, "collection_x": "0,1"})";
    ASSERT_TRUE(nlohmann::json::accept(good));
    TempFolder::Write(file, GetParam().content);

    Settings settings(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << GetParam().name;
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1) << "the warning names the file";
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume", 1.0f), 1.0f);
    EXPECT_EQ(settings.GetString("collection_x", "none"), "none");
    if (auto s = GetParam().survivor) {
        EXPECT_EQ(settings.GetInt(s->first, -1), s->second);
    }

    // The program carries on: the next write replaces the damaged file with a whole one.
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.0f));
    EXPECT_TRUE(nlohmann::json::accept(TempFolder::Read(file)));
    log.Clear();
    Settings reread(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(reread.GetFloat("sound_volume", 1.0f), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, DamagedSettingsTest,
    ::testing::Values(
        DamagedFile{"Truncated", R"({"sound_volume": 0.0, "runs": 3, "collecti)", std::nullopt},
        DamagedFile{"TruncatedInAValue", R"({"sound_volume": 0.)", std::nullopt},
        DamagedFile{"Empty", "", std::nullopt},
        DamagedFile{"NotJson", "sound_volume=0\nruns=3\n", std::nullopt},
        DamagedFile{"Binary", std::string("\x00\xff\x13\x37garbage", 11), std::nullopt},
        DamagedFile{"TopLevelArray", R"([0.0, 3])", std::nullopt},
        DamagedFile{"TopLevelNumber", "0.5", std::nullopt},
        DamagedFile{"TopLevelString", R"("sound_volume")", std::nullopt},
        DamagedFile{"WrongValueTypes",
                    R"({"sound_volume": false, "collection_x": [0, 1], "runs": 3, "n": null,
                        "o": {"a": 1}, "huge": 99999999999999, "far": 1e300})",
                    std::make_pair(std::string("runs"), 3)}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFailedWriteIsLoggedAndTheValueIsHeldForThisRun) {
    // A plain file where the folder should be: the folder cannot be made.
    TempFolder::Write(folder / "blocked", "x");
    Settings settings(folder / "blocked" / "settings.json");
    log.Clear();
    EXPECT_FALSE(settings.SetInt("runs", 2));
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to write settings: "), 1);
    EXPECT_EQ(settings.GetInt("runs"), 2);
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefusedSoTheFileStaysValid) {
    Settings settings(file);
    settings.SetFloat("sound_volume", 0.5f);
    EXPECT_FALSE(settings.SetFloat("sound_volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(settings.SetFloat("sound_volume", std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume"), 0.5f);
    EXPECT_FLOAT_EQ(Settings(file).GetFloat("sound_volume"), 0.5f);
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsStillWrittenAsValidJson) {
    Settings settings(file);
    EXPECT_TRUE(settings.SetString("name", std::string("a\xff" "b")));
    EXPECT_TRUE(nlohmann::json::accept(TempFolder::Read(file)));
}

TEST_F(SettingsTest, DeletingKeysIsWritten) {
    Settings settings(file);
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    settings.DeleteKey("a");
    Settings reread(file);
    EXPECT_FALSE(reread.HasKey("a"));
    EXPECT_EQ(reread.GetInt("b"), 2);
    reread.DeleteAll();
    EXPECT_FALSE(Settings(file).HasKey("b"));
}

TEST_F(SettingsTest, AWriteLeavesNoTemporaryFileBehind) {
    Settings settings(file);
    settings.SetInt("a", 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, ALeftoverTemporaryFileOfAKilledWriterChangesNothingAndIsClearedAway) {
    Settings(file).SetInt("a", 1);
    // A process that has ended: its id names no running process (until the system reuses it).
    pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const auto abandoned = AtomicTempPath(file, ended);
    const auto running = AtomicTempPath(file, ::getppid());
    TempFolder::Write(abandoned, R"({"a": 2, "b")");
    TempFolder::Write(running, R"({"a": 2, "b")");

    Settings settings(file);
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_TRUE(settings.SetInt("a", 3));
    EXPECT_EQ(Settings(file).GetInt("a"), 3);
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(running)) << "a writer that may still run keeps its file";
}

TEST_F(SettingsTest, TheMainStoreUsesTheGivenFile) {
    TestWorld world;
    Settings::UseFile(file).SetInt("runs", 5);
    EXPECT_EQ(&Settings::Main(), &Settings::Main());
    EXPECT_EQ(Settings::Main().Path(), file);
    EXPECT_EQ(Settings::UseFile(file).GetInt("runs"), 5);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsPath, FollowsXdgConfigHomeAndFallsBackToTheHomeConfigFolder) {
    ScopedEnv home("HOME", "/home/child");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/config");
        EXPECT_EQ(Settings::DefaultPath(), std::filesystem::path("/tmp/config/orvel/settings.json"));
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Settings::DefaultPath(), std::filesystem::path("/home/child/.config/orvel/settings.json"));
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "");
        EXPECT_EQ(Settings::DefaultPath(), std::filesystem::path("/home/child/.config/orvel/settings.json"));
    }
    {
        // Only absolute paths count.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(Settings::DefaultPath(), std::filesystem::path("/home/child/.config/orvel/settings.json"));
    }
}

}  // namespace
}  // namespace Orvel
