/*
 * Tests a settings store backed by a JSON file: values written and read back, and what happens
 * when the file is missing, damaged, too large, not a file at all or cannot be written. The usual
 * pattern is to put something on disk, open a store on it, check its notices and logged messages,
 * change a value, and open a second store to see what was really saved. Opening a store can itself
 * log, so tests clear the captured log before they count later messages. The last part checks
 * where the default file lives, under an environment guard that restores the old values.
 */
#include "platform/settings/Settings.h"
#include "platform/testing/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/SettingsFileRead.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel {
namespace {

using Testing::TempFolder;

// Each test gets its own folder, which must be declared before the path built from it; the console
// is silenced since many tests provoke warnings on purpose.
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
        // The scope ends this store before the file is opened again, so the values below must come
        // from disk.
        Settings settings(file);
        EXPECT_TRUE(settings.SetFloat("sound_volume", 0.25f));
        EXPECT_TRUE(settings.SetInt("runs", -7));
        EXPECT_TRUE(settings.SetString("collection_tunnels", "0,2"));
        EXPECT_TRUE(settings.SetString("empty", ""));
        EXPECT_TRUE(settings.SetFloat("whole", 1.0f));
    }
    // The first store warned that the file was missing; that is not what is counted here.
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
    // One each for sound_volume, ratio and count: the repeated read of sound_volume and the int
    // read as a float add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsWithOneWarningAndIsMadeOnTheFirstWrite) {
    const auto nested = folder / "not/yet/there/settings.json";
    Settings settings(nested);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(std::filesystem::exists(nested));
    // Zero is written because it differs from the default of 1.0 asked for below; a lost value
    // would show.
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.0f));
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_FLOAT_EQ(Settings(nested).GetFloat("sound_volume", 1.0f), 0.0f);
}

// One way for a file to be unusable, as a whole or in some of its values.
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
    // One warning per file, not per bad value: WrongValueTypes has six bad ones and still gives
    // one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << GetParam().name;
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1) << "the warning names the file";
    // The Truncated text does hold sound_volume 0.0, so reading 1.0 shows that nothing is salvaged
    // from a file that does not parse.
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume", 1.0f), 1.0f);
    EXPECT_EQ(settings.GetString("collection_x", "none"), "none");
    // A file that parses keeps its usable entries: runs reads 3 rather than the fallback -1.
    if (auto s = GetParam().survivor) {
        EXPECT_EQ(settings.GetInt(s->first, -1), s->second);
    }

    ASSERT_EQ(settings.Notices().size(), 1u);
    EXPECT_EQ(settings.Notices()[0].kind, Settings::Notice::Kind::Damaged);
    EXPECT_FALSE(std::filesystem::exists(settings.DamagedPath())) << "nothing moves before a change";

    // The program carries on: the next write replaces the damaged file with a whole one, and the
    // damaged one is kept beside it as it was.
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.0f));
    EXPECT_TRUE(nlohmann::json::accept(TempFolder::Read(file)));
    EXPECT_EQ(settings.DamagedPath(), folder / "settings.json.damaged");
    EXPECT_EQ(TempFolder::Read(settings.DamagedPath()), GetParam().content);
    // By now the file on disk is whole, so this write must not move it over the copy already set
    // aside.
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.5f));
    EXPECT_EQ(TempFolder::Read(settings.DamagedPath()), GetParam().content) << "later writes leave it alone";
    // Back to zero, since a reread that finds 0.0 cannot have fallen back to the default 1.0.
    EXPECT_TRUE(settings.SetFloat("sound_volume", 0.0f));
    log.Clear();
    Settings reread(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(reread.GetFloat("sound_volume", 1.0f), 0.0f);
}

// Binary gives its length, 11, because the text starts with a zero byte that would otherwise end
// it. 1e400 lies beyond a double and spoils the whole parse, so runs is lost with it; 1e300 fits a
// double but not a float, so in WrongValueTypes that entry is dropped and runs survives.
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
        DamagedFile{"NumberBeyondAnyDouble", R"({"sound_volume": 1e400, "runs": 3})", std::nullopt},
        DamagedFile{"WrongValueTypes",
                    R"({"sound_volume": false, "collection_x": [0, 1], "runs": 3, "n": null,
                        "o": {"a": 1}, "huge": 99999999999999, "far": 1e300})",
                    std::make_pair(std::string("runs"), 3)}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AGoodFileGivesNoNotices) {
    Settings(file).SetInt("runs", 1);
    log.Clear();
    Settings settings(file);
    EXPECT_TRUE(settings.Notices().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(settings.SetInt("runs", 2));
    EXPECT_FALSE(std::filesystem::exists(settings.DamagedPath())) << "a sound file is not kept aside";
}

// A file is read whole up to the cap; one byte more and it is refused unread, with one warning,
// and kept aside when the first change replaces it.
TEST_F(SettingsTest, FilesOverTheSizeCapAreRefusedAndKeptAside) {
    const std::string head = R"({"runs": 4})";
    struct Case {
        size_t size;
        bool read;
    };
    for (const Case c : {Case{SettingsFileRead::kMaxBytes, true}, Case{SettingsFileRead::kMaxBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        // JSON allows trailing blanks, so the text stays valid and only its size differs: exactly
        // the cap, then one byte over.
        const std::string content = head + std::string(c.size - head.size(), ' ');
        TempFolder::Write(file, content);
        log.Clear();
        Settings settings(file);
        // -1 here means the text was not read, although it is valid JSON holding runs 4.
        EXPECT_EQ(settings.GetInt("runs", -1), c.read ? 4 : -1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "too large"), c.read ? 0 : 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.read ? 0 : 1);
        EXPECT_TRUE(settings.SetInt("other", 1));
        EXPECT_EQ(std::filesystem::exists(settings.DamagedPath()), !c.read);
        if (!c.read) {
            EXPECT_EQ(std::filesystem::file_size(settings.DamagedPath()), c.size);
        }
        std::filesystem::remove(settings.DamagedPath());
    }
}

// Whatever already has the temporary file's name (planted in a folder others can write to) is
// never written through: the target of a link stays as it was, and no file appears where a
// dangling link points.
TEST_F(SettingsTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    struct Case {
        const char* name;
        bool targetExists;
    };
    for (const Case c : {Case{"link to a file", true}, Case{"dangling link", false}}) {
        SCOPED_TRACE(c.name);
        const auto victim = folder / "victim";
        std::filesystem::remove(victim);
        if (c.targetExists) TempFolder::Write(victim, "precious");
        // The temporary name carries the process id, and the store runs in this process.
        const auto temp = AtomicTempPath(file, ::getpid());
        // create_symlink fails if the name is taken; remove takes away a link itself, not its
        // target.
        std::filesystem::remove(temp);
        std::filesystem::create_symlink(victim, temp);

        Settings settings(file);
        EXPECT_TRUE(settings.SetInt("runs", 3));
        EXPECT_EQ(Settings(file).GetInt("runs"), 3);
        EXPECT_EQ(std::filesystem::exists(victim), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(TempFolder::Read(victim), "precious");
        }
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        // symlink_status does not follow the link; a plain exists would say no for a dangling link
        // that is still there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    }
}

// A path that names something a file must not replace is read as no settings and never
// written: a folder is called a folder, a pipe is not waited on.
TEST_F(SettingsTest, APathThatIsNotAFileIsANoticeAndNeverWritten) {
    struct Case {
        const char* name;
        Settings::Notice::Kind kind;
        const char* said;
    };
    const auto path = folder / "given";
    for (const Case c : {Case{"folder", Settings::Notice::Kind::IsAFolder, "is a folder"},
                         Case{"pipe", Settings::Notice::Kind::NotAFile, "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        // The first round leaves a folder at this path, and mkfifo needs the name free.
        std::filesystem::remove_all(path);
        if (c.kind == Settings::Notice::Kind::IsAFolder) std::filesystem::create_directory(path);
        else ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        log.Clear();

        // Opening a pipe for reading normally blocks until a writer comes, so for the pipe it also
        // matters that this returns at all.
        Settings settings(path);
        ASSERT_EQ(settings.Notices().size(), 1u);
        EXPECT_EQ(settings.Notices()[0].kind, c.kind);
        EXPECT_NE(settings.Notices()[0].text.find(c.said), std::string::npos) << settings.Notices()[0].text;
        EXPECT_NE(settings.Notices()[0].text.find(path.string()), std::string::npos);
        EXPECT_FALSE(settings.SetInt("runs", 2));
        EXPECT_FALSE(settings.SetInt("runs", 3));
        EXPECT_EQ(settings.GetInt("runs"), 3) << "held for this run";
        // A folder is the program's to say; a pipe is said by the store.
        EXPECT_EQ(log.Count(LogLevel::Warning, c.said), c.kind == Settings::Notice::Kind::NotAFile ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.kind == Settings::Notice::Kind::NotAFile ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "writes that cannot last are not tried";
        EXPECT_EQ(std::filesystem::is_directory(path), c.kind == Settings::Notice::Kind::IsAFolder);
        EXPECT_EQ(std::filesystem::is_fifo(path), c.kind == Settings::Notice::Kind::NotAFile);
    }
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenIsANoticeAndAFailingWriteSaysWhyOnce) {
    // A plain file where a folder should be: no folder can be made there.
    TempFolder::Write(folder / "blocked", "x");
    const auto path = folder / "blocked" / "deeper" / "settings.json";
    Settings settings(path);
    // Both notices are there on opening and in this order: no file yet, then a folder that cannot
    // be written.
    const auto& notices = settings.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, Settings::Notice::Kind::NoFileYet);
    EXPECT_EQ(notices[1].kind, Settings::Notice::Kind::FolderNotWritable);
    EXPECT_NE(notices[1].text.find((folder / "blocked").string()), std::string::npos) << notices[1].text;
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be saved"), 0) << "the program says it at start";
    log.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(settings.SetInt("runs", i));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the failing write says why once, not at every change";
    // The loop's last value: changes that cannot be saved still replace one another in memory.
    EXPECT_EQ(settings.GetInt("runs"), 2);
}

// Numbers are kept only where the kind they read as holds them; the rest read as the default.
TEST_F(SettingsTest, NumbersOutsideWhatTheirKindHoldsReadAsTheDefault) {
    struct Case {
        const char* json;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // 2147483647 is the largest int; one more is dropped for floats too, though a float could hold
    // it, because it is written as a whole number. The largest float is about 3.403e38, so 3.4e38
    // stays and 3.5e38 goes, while 1e-60 is merely too small and becomes 0. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", -2147483647 - 1, -2147483648.0f},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"3.4e38", std::nullopt, 3.4e38f},
        {"-3.4e38", std::nullopt, -3.4e38f},
        {"3.5e38", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"1e-60", std::nullopt, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempFolder::Write(file, std::string(R"({"n": )") + c.json + "}");
        Settings settings(file);
        // A number that neither kind can hold counts as no entry at all.
        EXPECT_EQ(settings.HasKey("n"), c.asInt || c.asFloat);
        EXPECT_EQ(settings.GetInt("n", 7), c.asInt.value_or(7));
        EXPECT_FLOAT_EQ(settings.GetFloat("n", 7.0f), c.asFloat.value_or(7.0f));
    }
}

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
    // JSON has no notation for NaN or infinity. The refusal must also leave the earlier 0.5 alone,
    // both in memory and on disk.
    EXPECT_FALSE(settings.SetFloat("sound_volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(settings.SetFloat("sound_volume", std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(settings.GetFloat("sound_volume"), 0.5f);
    EXPECT_FLOAT_EQ(Settings(file).GetFloat("sound_volume"), 0.5f);
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsStillWrittenAsValidJson) {
    Settings settings(file);
    // Byte 0xff occurs in no UTF-8 text, and nlohmann's dump throws on such input by default. The
    // literal is split because \xffb would read as one escape.
    EXPECT_TRUE(settings.SetString("name", std::string("a\xff" "b")));
    EXPECT_TRUE(nlohmann::json::accept(TempFolder::Read(file)));
}

TEST_F(SettingsTest, DeletingKeysIsWritten) {
    Settings settings(file);
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    settings.DeleteKey("a");
    // A fresh store sees only what reached the disk, so the deletions are checked in the file and
    // not just in memory.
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
    // Comparing the whole listing catches any stray name, whatever the temporary file is called.
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, ALeftoverTemporaryFileOfAKilledWriterChangesNothingAndIsClearedAway) {
    Settings(file).SetInt("a", 1);
    // A process that has ended: its id names no running process (until the system reuses it).
    pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit ends the child without running the test program's own exit work a second time.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // The wait above has reaped the child, so its id is free, unlike the parent's id below, which
    // belongs to a live process.
    const auto abandoned = AtomicTempPath(file, ended);
    const auto running = AtomicTempPath(file, ::getppid());
    // Half-written JSON with a different value: reading 1 later shows that it was not taken for
    // the settings.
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
    // Main hands out one shared store, not a new one per call.
    EXPECT_EQ(&Settings::Main(), &Settings::Main());
    EXPECT_EQ(Settings::Main().Path(), file);
    EXPECT_EQ(Settings::UseFile(file).GetInt("runs"), 5);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it must outlive the guard, as literals do. A null value
    // unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because the text getenv points to may be changed by the next setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // The optional keeps a variable that was unset apart from one that was set but empty; each
        // goes back to what it was.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsPath, FollowsXdgConfigHomeAndFallsBackToTheHomeConfigFolder) {
    // Outlives the inner guards, so each block changes only XDG_CONFIG_HOME under a fixed home.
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
