// Event files with bad data are refused with the file, the member and the problem; the content's
// events all read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/audio/SoundEventFile.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

// Parses under a fixed file name with a resolver that knows the clip 'Hum' and nothing else;
// another name gives null and a reason. The resolver holds the local clip by reference, so it is
// good only for the duration of this call.
SoundEventDescriptionPtr Parse(const std::string& text, std::string& error) {
    auto clip = Testing::SineClip("Hum", 110, 0.5f);
    SoundClipResolver clips = [&](const std::string& name, std::string& why) -> std::shared_ptr<const AudioClip> {
        if (name == "Hum") return clip;
        why = "no such clip";
        return nullptr;
    };
    return ParseSoundEvent(text, "events/Test.json", "Test", clips, error);
}

TEST(SoundEventFile, BadDataIsRefusedNamingTheMemberAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;  // part of the error after the file name
    };
    // Each row breaks one rule, so the error reported is the one under test. The parameters named
    // 'a' that give no range are held to 0 to 1, which is why an initial of 2 and a key at 2 are
    // refused.
    const Case cases[] = {
        {R"([1, 2])", "expected an event object"},
        {R"({"clip": "Hum",)", "not valid JSON"},
        {R"({})", "clip: expected a name"},
        {R"({"clip": "Gone"})", "clip: missing AudioClip 'Gone'"},
        {R"({"clip": "Hum", "lop": true})", "lop: unknown member"},
        {R"({"clip": "Hum", "loop": 1})", "loop: expected true or false"},
        {R"({"clip": "Hum", "bus": "train"})", "bus: expected a bus path"},
        {R"({"clip": "Hum", "bus": "bus://x"})", "bus: expected a bus path"},
        {R"({"clip": "Hum", "volume": 1.5})", "volume: expected a number from 0 to 1"},
        {R"({"clip": "Hum", "pitch": 0})", "pitch: expected a number above 0 up to 4"},
        {R"({"clip": "Hum", "pitch": "high"})", "pitch: expected a number"},
        {R"({"clip": "Hum", "parameters": {}})", "parameters: expected a list"},
        {R"({"clip": "Hum", "parameters": [{"name": ""}]})", "parameters[0].name: expected a name"},
        {R"({"clip": "Hum", "parameters": [{"name": "a", "min": 1, "max": 1}]})", "parameters[0]: min must be below max"},
        {R"({"clip": "Hum", "parameters": [{"name": "a", "max": 1e9}]})", "parameters[0].max: expected a number"},
        {R"({"clip": "Hum", "parameters": [{"name": "a", "initial": 2}]})", "parameters[0].initial: expected a number from 0 to 1"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}, {"name": "a"}]})", "parameters[1].name: a second parameter 'a'"},
        {R"({"clip": "Hum", "curves": [{"parameter": "a", "property": "pitch", "keys": [[0, 1]]}]})",
         "curves[0].parameter: no parameter 'a'"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "speed", "keys": [[0, 1]]}]})",
         "curves[0].property: expected pitch, volume or lowPass"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "pitch", "keys": []}]})",
         "curves[0].keys: expected a list"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "pitch", "keys": [[0.5, 1], [0.2, 1]]}]})",
         "curves[0].keys[1]: key values must not go back"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "pitch", "keys": [[2, 1]]}]})",
         "curves[0].keys[0][0]: expected a number from 0 to 1"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "pitch", "keys": [[0, -1]]}]})",
         "curves[0].keys[0][1]: expected a number above 0 up to 4"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "lowPass", "keys": [[0, 2]]}]})",
         "curves[0].keys[0][1]: expected a number from 0 to 1"},
        {R"({"clip": "Hum", "parameters": [{"name": "a"}], "curves": [{"parameter": "a", "property": "volume", "keys": [[0]]}]})",
         "curves[0].keys[0]: expected [value, setting]"},
    };
    // A refusal has two halves: no event comes back, and the error says where and why.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Parse(c.text, error), nullptr) << c.text;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the error begins with the file's path.
        EXPECT_EQ(error.rfind("events/Test.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(SoundEventFile, AGoodEventKeepsItsSettings) {
    std::string error;
    // The bus path mixes a slash, a hyphen, a digit and an underscore, which must all be accepted,
    // and the parameter's range starts below zero.
    auto event = Parse(R"({"clip": "Hum", "loop": true, "bus": "bus:/a/b-c_2", "volume": 0.5, "pitch": 2,
        "parameters": [{"name": "x", "min": -10, "max": 10, "initial": 5}],
        "curves": [{"parameter": "x", "property": "volume", "keys": [[-10, 0], [10, 1]]}]})",
                       error);
    // Asserted, not expected: the lines below dereference the event.
    ASSERT_NE(event, nullptr) << error;
    EXPECT_TRUE(event->loop);
    EXPECT_EQ(event->bus, "bus:/a/b-c_2");
    EXPECT_EQ(event->parameters[0].initial, 5.0f);
    // One value for each parameter, in the order of the event's list; here only x.
    const float values[] = {5.0f};
    const SoundEventVoiceSettings s = event->Evaluate(values, 1);
    // x = 5 lies 15/20 of the way from -10 to 10, so the curve gives 0.75, which multiplies the
    // event's own volume: 0.375. No curve touches the pitch, which stays at the event's 2.
    EXPECT_FLOAT_EQ(s.volume, 0.5f * 0.75f);
    EXPECT_FLOAT_EQ(s.pitch, 2.0f);
}

TEST(SoundEventFile, EveryEventOfTheContentReads) {
    TestWorld world;
    // Set before the bank is asked for anything, since the events are read from under this root.
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    auto& bank = world.GetModule<SoundEventBank>();
    int events = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVEL_SOURCE_DIR) + "/content/audio/events")) {
        // An event goes by its file's name without the extension, so TrainEngine.json is looked up
        // as 'TrainEngine'.
        EXPECT_NE(bank.FindQuietly(entry.path().stem().string()), nullptr) << entry.path();
        ++events;
    }
    // An empty folder would pass the loop without checking a thing.
    EXPECT_GE(events, 1);
    EXPECT_EQ(world.log.Count(LogLevel::Error, ""), 0);
}

TEST(SoundEventFile, ABadFileInTheFolderIsLoggedAndTheOthersRead) {
    // The process id keeps test runs that overlap on one machine out of each other's folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvel-events-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio/events");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the bank reads them.
        std::ofstream(root / "audio/events/Good.json") << R"({"clip": "Hum", "bus": "bus:/good"})";
        std::ofstream(root / "audio/events/Bad.json") << R"({"clip": "Hum", "volume": -1})";
    }
    {
        // The inner block ends the world, and whatever it holds of these files, before the folder
        // is removed.
        TestWorld world;
        world.GetModule<AssetCatalogue>().SetContentRoot(root.string());
        // Both files name 'Hum', and an event whose clip is missing is refused. Without this Good
        // would fail too, and Bad perhaps for the wrong reason.
        world.GetModule<AssetCatalogue>().Add<AudioClip>("Hum", Testing::SineClip("Hum", 110, 0.5f));
        auto& bank = world.GetModule<SoundEventBank>();
        EXPECT_NE(bank.FindQuietly("Good"), nullptr);
        EXPECT_EQ(bank.FindQuietly("Bad"), nullptr);
        // Exactly one: the file's fault is logged, and looking up 'Bad' just above adds no second
        // error.
        EXPECT_EQ(world.log.Count(LogLevel::Error, "Bad.json: volume: expected a number from 0 to 1"), 1);
        // Nothing but Good.json names this bus, so finding it shows that reading an event brings
        // its bus into the bank.
        EXPECT_NE(bank.FindBus("bus:/good"), kNoSoundBus);
    }
    // Reached even when a check above fails, because EXPECT does not leave the test.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Orvel
