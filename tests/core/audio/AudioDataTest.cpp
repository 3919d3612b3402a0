/*
 * Builds audio objects from scene text and checks that the fields written there reach the running
 * components. Each test loads a small scene or asks the asset catalogue directly, plays something,
 * then reads the engine's AudioRecord or the world's log to see what happened. The fixture points
 * the catalogue at the app's content folder first, because the clip names in the scenes are looked
 * up there. The later tests cover the catalogue itself and the use of enum values as clip names.
 */
#include <gtest/gtest.h>

#include "core/audio/AudioPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

// Scenes from text, with clips looked up in the app's content folder.
class AudioData : public ::testing::Test {
protected:
    // Must come before a scene is loaded: a name such as "Teleport" is resolved under this root,
    // in content/audio.
    AudioData() { world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content"); }
    bool Load(const std::string& text) { return LoadSceneText(world, text, "Sounds.json"); }
    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    SceneObject* Root(const std::string& name) { return world.ActiveScene()->FindRoot(name); }

    TestWorld world;
};

TEST_F(AudioData, APlayerFromSceneDataPlaysItsClipsOnClonesOfTheTemplate) {
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Audio",
        "components": [ { "type": "AudioPlayer", "fields": {
            "clips": ["GenericGrab", "GenericDrop", "Teleport"], "source": "Audio/Template" } } ],
        "children": [ { "name": "Template", "active": false,
            "components": [ { "type": "AudioSource", "fields": { "volume": 0.5 } } ],
            "children": [ { "name": "Marker" } ] } ] } ] })"));
    EXPECT_TRUE(world.log.Entries().empty());
    // With no delay and normal pitch, the time Play returns is just the clip's length.
    EXPECT_NEAR(AudioPlayer::Play(EAudio::Teleport), AudioPlayer::GetLength(EAudio::Teleport), 1e-6);
    EXPECT_GT(AudioPlayer::GetLength(EAudio::Teleport), 0.1f);
    AudioPlayer::Play(EAudio::GenericGrab);
    EXPECT_EQ(Record().PlayedClips(), (std::vector<std::string>{"Teleport", "GenericGrab"}));
    // The template is switched off and never plays; its clones are whole copies that do.
    SceneObject* clone = Root("Audio")->Find("Template 1");
    // A clone is named after the template with a number added, counted from 1.
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_TRUE(clone->Find("Marker"));
    EXPECT_EQ(Record().Events()[0].source, "Template 1");
}

TEST_F(AudioData, AMissingClipIsReportedAndTheOthersAreBound) {
    // The result of Load is left unchecked, since the test is about the logged error and the clip
    // that binds in spite of it.
    Load(R"({ "objects": [ { "name": "Audio",
        "components": [ { "type": "AudioPlayer", "fields": { "clips": ["GenericGrab", "NoSuchSound"], "source": "Audio/T" } } ],
        "children": [ { "name": "T", "components": [ { "type": "AudioSource" } ] } ] } ] })");
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "missing AudioClip 'NoSuchSound'"));
    EXPECT_GT(AudioPlayer::GetLength(EAudio::GenericGrab), 0.0f);
}

TEST_F(AudioData, ASourceFromSceneDataTakesItsSettingsAndOperations) {
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Horn", "components": [ { "type": "AudioSource",
        "fields": { "clip": "Teleport", "volume": 0.25, "pitch": 2, "loop": true } } ] } ] })"));
    auto* horn = Root("Horn")->GetComponent<AudioSource>();
    ASSERT_TRUE(horn && horn->Clip());
    EXPECT_EQ(horn->Clip()->Name(), "Teleport");
    // Play, Stop and PlayDelayed are called by name through the registry, not directly, so this
    // also proves they are registered with the arguments they take.
    EXPECT_TRUE(ComponentRegistry::Global().Invoke(*horn, "Play", {}));
    const AudioEvent* play = Record().Last(AudioEventKind::Play);
    ASSERT_TRUE(play);
    EXPECT_FLOAT_EQ(play->volume, 0.25f);
    EXPECT_FLOAT_EQ(play->pitch, 2.0f);
    EXPECT_TRUE(play->loop);
    EXPECT_TRUE(ComponentRegistry::Global().Invoke(*horn, "Stop", {}));
    EXPECT_FALSE(horn->IsPlaying());
    EXPECT_TRUE(ComponentRegistry::Global().Invoke(*horn, "PlayDelayed", 0.5f));
    // The delay of 0.5 s has passed after 0.6 s, so the record holds two plays: the immediate one
    // and the delayed one.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Record().Plays(), 2);
}

TEST_F(AudioData, ASourceWhosePitchDataSetsToZeroPlaysAtTheLowestPitch) {
    ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Horn", "components": [ { "type": "AudioSource",
        "fields": { "clip": "Teleport", "pitch": 0 } } ] } ] })"));
    auto* horn = Root("Horn")->GetComponent<AudioSource>();
    ASSERT_TRUE(horn);
    horn->Play();
    ASSERT_TRUE(Record().Last(AudioEventKind::Play));
    // Both the recorded event and the source itself must show the raised pitch, so what is heard
    // and what is reported agree.
    EXPECT_FLOAT_EQ(Record().Last(AudioEventKind::Play)->pitch, AudioSource::kMinPitch);
    EXPECT_FLOAT_EQ(horn->Pitch(), AudioSource::kMinPitch);
}

TEST_F(AudioData, AClipAssetIsLoadedOnceAndAMissingOneSaysWhere) {
    auto& assets = world.GetModule<AssetCatalogue>();
    auto first = assets.Get<AudioClip>("GenericDrop");
    auto second = assets.Get<AudioClip>("GenericDrop");
    ASSERT_TRUE(first);
    // The same pointer twice means the second request was served from the clip already loaded.
    EXPECT_EQ(first.Get(), second.Get());
    std::string error;
    EXPECT_FALSE(assets.Get<AudioClip>("Nothing", &error));
    // The message gives the path under the content root and the extensions that were tried, so a
    // wrong name can be traced to a file.
    EXPECT_NE(error.find("content/audio/Nothing.wav, .ogg or .flac"), std::string::npos) << error;
}

}  // namespace
}  // namespace Orvel::Core

namespace Orvel::Core {
namespace {

TEST_F(AudioData, EffectsAreNamedInDataByTheirValuesAndNameTheirClips) {
    EXPECT_EQ(EnumToName(EAudio::CharacterPickupItem), "CharacterPickupItem");
    EAudio audio = EAudio::CarEngineRun;
    EXPECT_TRUE(EnumFromName("Teleport", audio));
    EXPECT_EQ(audio, EAudio::Teleport);
    // An enum value serves as the asset key here; its name is the clip's name.
    auto clip = world.GetModule<AssetCatalogue>().Get<AudioClip>(EAudio::GenericGrab);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "GenericGrab");

    SceneObject& root = world.CreateObject("Audio");
    root.SetActive(false);
    auto& player = root.AddComponent<AudioPlayer>();
    player.source = &root.CreateChild("T").AddComponent<AudioSource>();
    root.SetActive(true);
    // This player has no clips of its own, yet a clip handed to Play still sounds. The second
    // argument is the delay, so the result is the length plus 0.5.
    EXPECT_FLOAT_EQ(AudioPlayer::Play(clip, 0.5f), clip->Length() + 0.5f);
}

}  // namespace
}  // namespace Orvel::Core
