// The sound components from scene data: every one with its fields, and bad values refused with
// the file, object, component and field.
#include <gtest/gtest.h>

#include "core/audio/AudioPlay.h"
#include "core/audio/AudioPlayInterval.h"
#include "core/audio/AudioPlayMove.h"
#include "core/audio/AudioPlayOnActive.h"
#include "core/audio/AudioPlaySequence.h"
#include "core/audio/AudioPlaySimple.h"
#include "core/audio/AudioPlayStep.h"
#include "core/audio/AudioPlayTwo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// Scenes are loaded from text into a fresh world for each test, and the results are read from the
// components and from the world's log. No frame is stepped, so the checks see the state right
// after loading.
class SoundComponentData : public ::testing::Test {
protected:
    // Clips are named in the scene text and looked up under the content root, so this must be set
    // before a Load; the names in the first test have to exist in the source tree's content
    // folder.
    SoundComponentData() { world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content"); }
    // The text is parsed directly. "Sounds.json" is only the file name the loader puts into its
    // messages, which the test of bad values looks for.
    bool Load(const std::string& text) { return LoadSceneText(world, text, "Sounds.json"); }
    SceneObject* Root(const std::string& name) { return world.ActiveScene()->FindRoot(name); }

    TestWorld world;
};

// One toy carries the components side by side, and their references name objects by path: "Toy" is
// the toy itself and "Audio/Template" the inactive child of the audio object. A new component or
// field can be covered by adding it to this text.
TEST_F(SoundComponentData, EveryComponentReadsItsFields) {
    ASSERT_TRUE(Load(R"({ "objects": [
      { "name": "Audio", "components": [ { "type": "AudioPlayer", "fields": { "source": "Audio/Template" } } ],
        "children": [ { "name": "Template", "active": false, "components": [ { "type": "AudioSource" } ] } ] },
      { "name": "Toy", "components": [
        { "type": "AudioSource", "fields": { "clip": "GenericGrab", "loop": true } },
        { "type": "BoxCollider" },
        { "type": "SelectableContent" },
        { "type": "AudioPlay", "fields": { "useSelectable": true, "toggle": false, "content": "Toy",
            "clips": ["GenericGrab", "GenericDrop"], "pitches": [1, 1.5], "pauseOnStop": true } },
        { "type": "AudioPlayAnimation", "fields": { "audio": "Toy", "clips": ["Teleport"] } },
        { "type": "AudioPlayInterval", "fields": { "clips": { "data": ["Teleport"], "autoRefill": true }, "interval": 2, "useEnable": false } },
        { "type": "AudioPlayMove", "fields": { "audio": "Toy", "pauseOnStop": false, "minPlayTime": 0.3 } },
        { "type": "AudioPlayOnActive", "fields": { "clips": ["ItemPickup"], "ignoreFirst": true, "delay": 0.1 } },
        { "type": "AudioPlaySeat", "fields": { "audio": "Toy" } },
        { "type": "AudioPlaySelectable", "fields": { "content": "Toy", "audioSelected": "Toy", "audioDeselected": "Toy",
            "stopOnDeselect": true, "pauseOnDeselect": false } },
        { "type": "AudioPlaySequence", "fields": { "sources": ["Toy", "Toy"], "timings": [0, 0.5] } },
        { "type": "AudioPlaySimple", "fields": { "audio": "Toy", "ignoreIsPlaying": true, "delay": 0.2 } },
        { "type": "AudioPlayStep", "fields": { "clips": ["GenericGrab", "GenericDrop"] } },
        { "type": "AudioPlayStepInput", "fields": { "audioPlayStep": "Toy" } },
        { "type": "AudioPlaySwitch", "fields": { "audio": "Toy", "onlyPlayWhenOn": true } },
        { "type": "AudioPlayTunnel" },
        { "type": "AudioPlayTwo", "fields": { "useSelectable": false, "clipOn": "ItemHeadOn", "clipOff": "ItemClothBack" } },
        { "type": "AudioAutoResume" },
        { "type": "AudioHelper", "fields": { "diagnose": false } },
        { "type": "SoundEventEmitter", "fields": { "event": "TrainEngine", "volume": 0.5 } }
      ] } ] })"));
    // A warning counts as well as an error here: whatever the load logged becomes a failure that
    // shows its text.
    for (const auto& e : world.log.Entries()) ADD_FAILURE() << e.text;
    SceneObject& toy = *Root("Toy");
    EXPECT_EQ(toy.GetComponent<AudioPlay>()->clips.size(), 2u);
    EXPECT_EQ(toy.GetComponent<AudioPlay>()->pitches, (std::vector<float>{1, 1.5f}));
    // The AudioPlay entry has no loop field; the value comes from the AudioSource on the same
    // object, which the scene text sets to loop.
    EXPECT_TRUE(toy.GetComponent<AudioPlay>()->loop()) << "the source's loop flag at creation";
    EXPECT_FLOAT_EQ(toy.GetComponent<AudioPlayInterval>()->interval, 2);
    EXPECT_FLOAT_EQ(toy.GetComponent<AudioPlayMove>()->minPlayTime, 0.3f);
    EXPECT_EQ(toy.GetComponent<AudioPlaySequence>()->timings.size(), 2u);
    EXPECT_TRUE(toy.GetComponent<AudioPlaySimple>()->ignoreIsPlaying);
    // The clip was given by name, so a matching Name() shows that the reference was resolved to
    // the asset.
    EXPECT_EQ(toy.GetComponent<AudioPlayTwo>()->clipOn->Name(), "ItemHeadOn");
    // Operations named in data reach the components.
    world.GetModule<AudioEngine>().Record()->Clear();
    // Invoke finds the operation by its text name and returns whether it could be called. Play
    // takes no argument, while ChangeState below needs a bool, and true picks clipOn.
    EXPECT_TRUE(ComponentRegistry::Global().Invoke(*toy.GetComponent<AudioPlayStep>(), "Play", {}));
    EXPECT_TRUE(ComponentRegistry::Global().Invoke(*toy.GetComponent<AudioPlayTwo>(), "ChangeState", ActionArgument{true}));
    const auto played = world.GetModule<AudioEngine>().Record()->PlayedClips();
    // back() on an empty vector is undefined, so the test has to end here if nothing played.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "ItemHeadOn");
}

// Each case loads one object with one wrong field: a negative interval, text in place of a number,
// a pitch of zero, a timing that is far too large and a clip that does not exist.
TEST_F(SoundComponentData, BadValuesAreRefusedNamingTheField) {
    struct Case {
        const char* component;
        // This is raw JSON, pasted unquoted as the value of "fields", so it must be a complete
        // object with its braces.
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {"AudioPlayInterval", R"({ "interval": -1 })", "interval"},
        {"AudioPlayOnActive", R"({ "delay": "soon" })", "delay"},
        {"AudioPlay", R"({ "pitches": [1, 0] })", "pitches"},
        {"AudioPlaySequence", R"({ "timings": [0, 1e9] })", "timings"},
        {"AudioPlay", R"({ "clips": ["NoSuchSound"] })", "missing AudioClip 'NoSuchSound'"},
    };
    for (const Case& c : cases) {
        // Without clearing, the errors of earlier cases would add to the count and front() would
        // return the message of the first case.
        world.log.Clear();
        // The plain AudioSource in front has no fields, so the one error expected comes from the
        // component under test. The result of Load is not looked at; the message is what counts.
        Load(std::string(R"({ "objects": [ { "name": "Bad", "components": [ { "type": "AudioSource" }, { "type": ")") +
             c.component + R"(", "fields": )" + c.fields + " } ] } ] }");
        ASSERT_EQ(world.log.Count(LogLevel::Error, ""), 1) << c.component << " " << c.fields;
        const std::string& text = world.log.Entries().front().text;
        // The four parts must stand in the same message, so that it leads from the file to the
        // object, the component and the field.
        for (const char* part : {"Sounds.json", "Bad", c.component, c.expected})
            EXPECT_NE(text.find(part), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace Orvel::Core
