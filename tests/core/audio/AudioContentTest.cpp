/*
 * Checks the sound files in the content folder against the effect enum. One test loads the whole
 * folder and holds each clip to a format and the set to a list of required effects. Another gives
 * the same folder to an AudioPlayer in a test world and plays two effects through it, and the last
 * works on the enum's names alone. The folder is found through ORVEL_SOURCE_DIR, so changing a
 * sound file there can fail these tests with no change in code.
 */
#include <gtest/gtest.h>

#include "core/audio/AudioPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core {
namespace {

std::string ContentAudio() { return std::string(ORVEL_SOURCE_DIR) + "/content/audio"; }

TEST(AudioContent, EveryEffectTheGamePlaysHasAShortMonoClip) {
    LogCapture log;
    auto clips = AudioClip::LoadFolder(ContentAudio());
    EXPECT_TRUE(log.Entries().empty());
    std::vector<EAudio> bound;
    for (const auto& clip : clips) {
        EAudio audio;
        EXPECT_TRUE(TryParseEAudio(clip->Name(), audio)) << clip->Name();
        // Parsing ignores case, so a file named "teleport" would pass the line above; comparing
        // with the value's own name catches it.
        EXPECT_EQ(EAudioName(audio), clip->Name()) << "file names are spelled as the value";
        EXPECT_EQ(clip->Channels(), 1) << clip->Name();
        EXPECT_EQ(clip->SampleRate(), 22050) << clip->Name();
        EXPECT_GT(clip->Length(), 0.05f) << clip->Name();
        EXPECT_LT(clip->Length(), 1.0f) << clip->Name();
        bound.push_back(audio);
    }
    const EAudio played[] = {EAudio::CharacterDrop, EAudio::CharacterGrab, EAudio::CharacterPickupItem,
                             EAudio::GenericDrop,   EAudio::GenericGrab,   EAudio::ItemClothBack,
                             EAudio::ItemClothOn,   EAudio::ItemHeadOn,    EAudio::ItemPickup,
                             EAudio::Teleport};
    for (EAudio audio : played)
        EXPECT_NE(std::find(bound.begin(), bound.end(), audio), bound.end()) << EAudioName(audio);
}

TEST(AudioContent, APlayerMadeFromTheContentFolderPlaysItsEffects) {
    TestWorld world;
    SceneObject& root = world.CreateObject("Audio");
    // The player gets its source and clips while switched off, so both are in place when it comes
    // up.
    root.SetActive(false);
    auto& player = root.AddComponent<AudioPlayer>();
    player.source = &root.CreateChild("Template").AddComponent<AudioSource>();
    player.clips = AudioClip::LoadFolder(ContentAudio());
    root.SetActive(true);
    EXPECT_GT(AudioPlayer::Play(EAudio::GenericGrab), 0.0f);
    EXPECT_GT(AudioPlayer::Play(EAudio::GenericDrop), 0.0f);
    EXPECT_EQ(world.GetModule<AudioEngine>().Record()->PlayedClips(), (std::vector<std::string>{"GenericGrab", "GenericDrop"}));
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST(EAudioNames, ParseIgnoresCaseAndRejectsStrangers) {
    EAudio audio = EAudio::CarEngineRun;
    EXPECT_TRUE(TryParseEAudio("teleport", audio));
    EXPECT_EQ(audio, EAudio::Teleport);
    EXPECT_TRUE(TryParseEAudio("STOREsCAN", audio));
    EXPECT_EQ(audio, EAudio::StoreScan);
    for (const char* stranger : {"", "Teleport ", "Tele", "Honk", "23"}) EXPECT_FALSE(TryParseEAudio(stranger, audio)) << stranger;
    for (int i = 0; i < kEAudioCount; ++i) {
        ASSERT_TRUE(TryParseEAudio(EAudioName(static_cast<EAudio>(i)), audio));
        EXPECT_EQ(static_cast<int>(audio), i);
    }
    // A value outside the enum is named by its number.
    EXPECT_EQ(EAudioName(static_cast<EAudio>(-3)), "-3");
}

}  // namespace
}  // namespace Orvel::Core
