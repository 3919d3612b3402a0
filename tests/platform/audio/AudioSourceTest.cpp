/*
 * Drives one AudioSource through its playing, pausing, delaying and stopping, in a world whose
 * audio backend writes events down instead of making sound. Calls on the source go through the
 * engine to that backend, and the tests read back the event record, the voice's settings and the
 * source's own state. Playback moves only when the world is stepped, so the times are simulated
 * and not waited for. The clip is one second long, and checks are placed a little before and after
 * the moment something should end.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

using Kind = AudioEventKind;

// A source with a one-second clip on an object of its own, in a headless world.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        speaker.SetClip(Testing::SineClip("Beep", 440, 1.0f));
    }
    // Reduces the record to its kinds in the order they happened, so a whole history can be
    // compared in one line.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const auto& e : Record().Events()) kinds.push_back(e.kind);
        return kinds;
    }
    // Looked up afresh on each call, so it follows the engine when a test swaps the backend.
    AudioRecord& Record() const { return *world.GetModule<AudioEngine>().Record(); }
    // Dereferenced without a check, so it needs a recording backend to be in use.
    RecordingAudioBackend& Backend() const { return *world.GetModule<AudioEngine>().BackendAs<RecordingAudioBackend>(); }

    // Mutable because the const accessors above fetch the engine from it. It is declared first
    // since the object and the source are made from it.
    mutable TestWorld world;
    SceneObject& object = world.CreateObject("Speaker");
    AudioSource& speaker = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, HeadlessWorldsRecordInsteadOfPlaying) {
    EXPECT_STREQ(world.GetModule<AudioEngine>().Backend().Name(), "record");
    speaker.Play();
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(Record().Events().size(), 1u);
    const AudioEvent& play = Record().Events()[0];
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.clip, "Beep");
    EXPECT_EQ(play.source, "Speaker");
}

TEST_F(AudioSourceTest, AOneShotPlaysForTheClipsLengthThenEnds) {
    speaker.Play();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_NEAR(speaker.GetTime(), 0.5f, 0.02f);
    // Goes to 1.02 s, just over a frame past the clip's end.
    world.StepSeconds(0.52f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipPlays) {
    // At double pitch the one-second clip lasts half a second, so it still plays at 0.45 s and has
    // ended by 0.52 s.
    speaker.SetPitch(2);
    speaker.Play();
    world.StepSeconds(0.45f);
    EXPECT_TRUE(speaker.IsPlaying());
    world.StepSeconds(0.07f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_FLOAT_EQ(Record().Events()[0].pitch, 2.0f);
}

TEST_F(AudioSourceTest, ALoopSwitchedOffWhilePlayingFinishesItsPass) {
    // Set before playing, which is why LoopOn comes before Play in the record checked below.
    speaker.SetLoop(true);
    speaker.Play();
    world.StepSeconds(2.5f);
    EXPECT_TRUE(speaker.IsPlaying());
    // The source is halfway through its third pass. It may finish that pass, so it is still
    // playing at 2.9 s and has ended at 3.1 s.
    speaker.SetLoop(false);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(speaker.IsPlaying());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::LoopOn, Kind::Play, Kind::LoopOff, Kind::End}));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    speaker.Play();
    world.StepSeconds(0.3f);
    speaker.Pause();
    float held = speaker.GetTime();
    // Longer than the clip itself, so a pause that let time run would show as an ended or moved
    // position.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_TRUE(speaker.IsPaused());
    EXPECT_FLOAT_EQ(speaker.GetTime(), held);
    speaker.UnPause();
    EXPECT_TRUE(speaker.IsPlaying());
    // The 0.3 s from before the pause count: this reaches 0.8 s of the clip, and the next step
    // passes its end at 1.05 s.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(speaker.IsPlaying());
    world.StepSeconds(0.25f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::End}));
}

TEST_F(AudioSourceTest, StopRewindsAndPlayRestarts) {
    speaker.Play();
    world.StepSeconds(0.5f);
    speaker.Stop();
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_FLOAT_EQ(speaker.GetTime(), 0.0f);
    // A time set while stopped is where the next Play begins. From 0.75 s the clip has 0.25 s
    // left, so it is over after 0.3 s.
    speaker.SetTime(0.75f);
    speaker.Play();
    EXPECT_FLOAT_EQ(speaker.GetTime(), 0.75f);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play, Kind::End}));
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsAfterTheDelay) {
    speaker.PlayDelayed(0.5f);
    EXPECT_TRUE(speaker.IsPlaying());
    world.StepSeconds(0.45f);
    // Waiting already counts as playing for the source, but no play is recorded until the delay
    // has run out.
    EXPECT_EQ(Record().Plays(), 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(Record().Plays(), 1);
    // The start falls on a frame, so it may be off by one frame of 1/60 s; the extra 1e-6 allows
    // for rounding.
    EXPECT_NEAR(Record().Events()[0].time, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(speaker.IsPlaying());
}

TEST_F(AudioSourceTest, StopCancelsADelayedStart) {
    speaker.PlayDelayed(0.5f);
    speaker.Stop();
    EXPECT_FALSE(speaker.IsPlaying());
    // Runs well past the half second, so a start that was still pending would show up.
    world.StepSeconds(1.0f);
    EXPECT_EQ(Record().Plays(), 0);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectOrAParentStopsTheSource) {
    auto& child = object.CreateChild("Child");
    auto& childSource = child.AddComponent<AudioSource>();
    childSource.SetClip(speaker.Clip());
    speaker.Play();
    // The child is only waiting when its parent is switched off, while the speaker is already
    // sounding.
    childSource.PlayDelayed(0.2f);
    object.SetActive(false);
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_FALSE(childSource.IsPlaying());
    world.StepSeconds(0.5f);
    EXPECT_EQ(Record().Plays(), 1);
    // Just the speaker leaves a Stop, because the child's delayed start is dropped before anything
    // has played.
    EXPECT_EQ(Record().Count(Kind::Stop), 1);
}

TEST_F(AudioSourceTest, PlayingOnAnInactiveObjectIsRefusedWithAWarning) {
    object.SetActive(false);
    speaker.Play();
    speaker.PlayDelayed(0.1f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Record().Plays(), 0);
    // Both ways of starting are refused, and each gives its own warning.
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Can't play the AudioSource on 'Speaker'"), 2);
}

TEST_F(AudioSourceTest, DestroyingAWaitingSourceIsSafe) {
    speaker.PlayDelayed(0.1f);
    world.Destroy(object);
    // Steps past the moment when the start was due, with its source already destroyed.
    world.StepSeconds(0.3f);
    EXPECT_EQ(Record().Plays(), 0);
}

TEST_F(AudioSourceTest, SettingsReachAPlayingVoice) {
    speaker.Play();
    // Changed after Play, so the value has to reach a voice that already exists.
    speaker.SetVolume(0.25f);
    speaker.SetPitch(1.5f);
    VoiceId voice = 1;  // the only voice made
    EXPECT_FLOAT_EQ(Backend().VoiceVolume(voice), 0.25f);
    EXPECT_FLOAT_EQ(Backend().VoicePitch(voice), 1.5f);
    // Volume is held between 0 and 1: 4 becomes 1, and -1 below becomes 0.
    speaker.SetVolume(4);
    EXPECT_FLOAT_EQ(speaker.Volume(), 1.0f);
    speaker.SetVolume(-1);
    EXPECT_FLOAT_EQ(Backend().VoiceVolume(voice), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsWhatIsPlaying) {
    speaker.Play();
    speaker.SetClip(Testing::SineClip("Other", 220, 0.5f));
    EXPECT_FALSE(speaker.IsPlaying());
    speaker.Play();
    EXPECT_EQ(Record().PlayedClips(), (std::vector<std::string>{"Beep", "Other"}));
}

// A long session keeps a bounded record: the oldest half goes once it is full, the latest stay.
TEST_F(AudioSourceTest, TheRecordOfALongSessionKeepsTheLatestEventsOnly) {
    // Two events per turn make twice the limit in total, so old ones must be dropped during the
    // loop.
    const int plays = static_cast<int>(AudioRecord::kMaxEvents);  // a play and a stop each
    for (int i = 0; i < plays; ++i) {
        // The volume rises with i and so works as a serial number: it shows later which turn an
        // event came from.
        speaker.SetVolume(static_cast<float>(i) / static_cast<float>(plays));
        speaker.Play();
        speaker.Stop();
    }
    const auto& events = Record().Events();
    EXPECT_LE(events.size(), AudioRecord::kMaxEvents);
    // Dropping half at a time leaves at least half of the limit once the record has filled up.
    EXPECT_GE(events.size(), AudioRecord::kMaxEvents / 2);
    ASSERT_EQ(events.back().kind, Kind::Stop);
    EXPECT_FLOAT_EQ(events.back().volume, static_cast<float>(plays - 1) / static_cast<float>(plays));
    EXPECT_FLOAT_EQ(Record().Last(Kind::Play)->volume, events.back().volume);
    // Equal neighbours are allowed, since a play and its stop carry the same volume.
    for (size_t i = 1; i < events.size(); ++i) ASSERT_GE(events[i].volume, events[i - 1].volume) << "in order";
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndReachesTheBackend) {
    Audio::SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Backend().MasterVolume(), 0.5f);
    Audio::SetMasterVolume(7);
    // A value of 7 is cut to 1, the top of the range.
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverWithTheSourcesSettings) {
    speaker.SetLoop(true);
    speaker.Play();
    Audio::SetMasterVolume(0.3f);
    auto& engine = world.GetModule<AudioEngine>();
    engine.UseBackend(std::make_unique<RecordingAudioBackend>());
    // Playback does not carry over to the new backend, so the source has to be started again.
    EXPECT_FALSE(speaker.IsPlaying());
    EXPECT_FLOAT_EQ(Backend().MasterVolume(), 0.3f);
    speaker.Play();
    // Longer than the one-second clip, so the source is still playing only if the loop set before
    // the change was kept.
    world.StepSeconds(1.5f);
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_TRUE(Record().Events().back().loop);
}

}  // namespace
}  // namespace Orvel
