/*
 * Drives AudioPlayer through its static calls and checks how it binds clips, times sounds, pools
 * sources and reports errors. The fixture builds a player on "Audio" whose template is copied as
 * "Template 1", "Template 2" and so on; tests then play sounds, step the world's clock and read
 * the AudioRecord, the clones or the log. A sound takes a source when it starts, holds it for a
 * set time and gives it back for the next one. Because the calls are static, they act on whichever
 * player is the current instance, so a player has to be active before they are used. The last test
 * sends sound through a loopback backend and measures the samples.
 */
#include <gtest/gtest.h>

#include "core/audio/AudioPlayer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel::Core {
namespace {

using Kind = AudioEventKind;
using Testing::SineClip;

// A player on "Audio" with its template source on the child "Template"; clones go under "Audio".
class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayer& MakePlayer(std::vector<std::shared_ptr<const AudioClip>> clips) {
        // Clips are bound and the template is checked when the player becomes active, so the
        // object stays off until both fields are set.
        root.SetActive(false);
        auto& templ = root.CreateChild("Template").AddComponent<AudioSource>();
        auto& player = root.AddComponent<AudioPlayer>();
        player.clips = std::move(clips);
        player.source = &templ;
        root.SetActive(true);
        return player;
    }
    AudioPlayer& MakeDefaultPlayer() {
        // The timed tests below rely on these lengths: 2 s, 0.5 s and 1 s.
        return MakePlayer({SineClip("Teleport", 440, 2.0f), SineClip("GenericGrab", 440, 0.5f),
                           SineClip("GenericDrop", 440, 1.0f)});
    }
    AudioRecord& Record() { return *world.GetModule<AudioEngine>().Record(); }
    // Clones are numbered from 1 in the order they are made; the result is null when that many
    // have not been made yet.
    AudioSource* Clone(int n) {
        SceneObject* o = root.Find("Template " + std::to_string(n));
        return o ? o->GetComponent<AudioSource>() : nullptr;
    }

    TestWorld world;
    SceneObject& root = world.CreateObject("Audio");
};

TEST_F(AudioPlayerTest, ClipsAreBoundByNameIgnoringCaseAndStrangersAreSkipped) {
    MakePlayer({SineClip("teleport", 440, 0.3f), SineClip("Honk", 440, 0.4f), SineClip("GENERICGRAB", 440, 0.5f),
                SineClip("GenericGrab", 440, 0.6f)});
    EXPECT_FLOAT_EQ(AudioPlayer::GetLength(EAudio::Teleport), 0.3f);
    EXPECT_EQ(world.log.Count(LogLevel::Error, "Failed to find EAudio for clip: Honk"), 1);
    // The clip after the stranger is bound; a second clip for the same value is reported and the first kept.
    EXPECT_FLOAT_EQ(AudioPlayer::GetLength(EAudio::GenericGrab), 0.5f);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "'GenericGrab' is a second clip for EAudio GenericGrab"));
}

TEST_F(AudioPlayerTest, AnEffectWithoutAClipIsLoggedAndPlaysNothing) {
    MakeDefaultPlayer();
    EXPECT_EQ(AudioPlayer::Play(EAudio::DoorOpen), 0.0f);
    EXPECT_EQ(AudioPlayer::GetLength(EAudio::DoorOpen), 0.0f);
    // Two lines, one from Play and one from GetLength: each call reports the missing clip for
    // itself.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "No audio for: DoorOpen"), 2);
    // A value outside the enum is handled like an effect with no clip, and the log gives its
    // number.
    EXPECT_EQ(AudioPlayer::Play(static_cast<EAudio>(99)), 0.0f);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "No audio for: 99"));
    world.Step();
    EXPECT_EQ(Record().Plays(), 0);
}

TEST_F(AudioPlayerTest, WithoutAnInstanceEveryOperationIsLoggedAndReturnsNothing) {
    auto& player = MakeDefaultPlayer();
    world.Destroy(player.GetObject());
    world.Step();
    auto clip = SineClip("Mine", 440, 1.0f);
    // Starts at a value that looks like a real id, so the check for -1 proves that the failed Play
    // wrote to it.
    int id = 5;
    bool done = false;
    EXPECT_EQ(AudioPlayer::Play(EAudio::Teleport), 0.0f);
    EXPECT_EQ(AudioPlayer::Play(clip), 0.0f);
    EXPECT_EQ(AudioPlayer::Play(clip, id, [&] { done = true; }), 0.0f);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(AudioPlayer::GetLength(EAudio::Teleport), 0.0f);
    AudioPlayer::Stop(0);
    AudioPlayer::StopLoop(EAudio::Teleport, &root);
    // One line for each of the six calls above: three forms of Play, GetLength, Stop and StopLoop.
    EXPECT_EQ(world.log.Count(LogLevel::Error, "No AudioPlayer instance!"), 6);
    // Longer than the 1 s clip, so an onDone that had been wrongly queued would have come by now.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(done);
    EXPECT_EQ(Record().Plays(), 0);
}

TEST_F(AudioPlayerTest, AnEmptyClipReturnsZeroSilently) {
    MakeDefaultPlayer();
    EXPECT_EQ(AudioPlayer::Play(std::shared_ptr<const AudioClip>()), 0.0f);
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(AudioPlayerTest, TheDurationIsTheLengthOverPitchPlusTheDelay) {
    MakeDefaultPlayer();
    auto clip = SineClip("Mine", 440, 2.0f);
    int id = -1;
    // The clip lasts 2 s. With delay 0.5 and pitch 2 the result is 2 / 2 + 0.5 = 1.5; with delay
    // 0.25 and pitch 0.5 it is 2 / 0.5 + 0.25 = 4.25.
    struct Case {
        float delay, pitch, expected;
    };
    // A negative delay starts the sound at once, so it adds nothing.
    const Case cases[] = {{0, 1, 2.0f}, {0.5f, 2, 1.5f}, {0.25f, 0.5f, 4.25f}, {1, 1, 3.0f}, {-0.5f, 1, 2.0f},
                          {-3, 2, 1.0f}};
    for (const auto& c : cases) {
        // The three forms of Play take delay and pitch in different positions, so each is checked
        // against the same expected time.
        EXPECT_FLOAT_EQ(AudioPlayer::Play(EAudio::Teleport, c.delay, nullptr, c.pitch), c.expected);
        EXPECT_FLOAT_EQ(AudioPlayer::Play(clip, c.delay, c.pitch), c.expected);
        EXPECT_FLOAT_EQ(AudioPlayer::Play(clip, id, nullptr, c.delay, c.pitch), c.expected);
    }
}

TEST_F(AudioPlayerTest, APitchOfZeroOrLessPlaysAtTheLowestPitchAndSaysHowLongThatLasts) {
    MakeDefaultPlayer();
    int n = 0;
    for (float pitch : {0.0f, -1.0f}) {
        float duration = AudioPlayer::Play(EAudio::Teleport, 0, nullptr, pitch);
        // The pitch is raised to 0.001 rather than refused, so the 2 s clip is said to last 2000
        // s.
        EXPECT_FLOAT_EQ(duration, 2.0f / 0.001f) << pitch;
        // The first sound is still playing when the second starts, so each pitch gets a clone of
        // its own.
        EXPECT_FLOAT_EQ(Clone(++n)->Pitch(), 0.001f) << pitch;
        EXPECT_FLOAT_EQ(Record().Last(Kind::Play)->pitch, 0.001f) << pitch;
    }
}

TEST_F(AudioPlayerTest, ASourceIsHeldForTheDelayPlusTheClipsFullLength) {
    MakeDefaultPlayer();
    AudioPlayer& player = *AudioPlayer::Instance();
    // The returned time divides by pitch, 0.5 + 2 / 2 = 1.5 s, but the source is held for 0.5 + 2
    // = 2.5 s. The steps below look at it on both sides of each moment: the start at 0.5 s and the
    // return at 2.5 s.
    EXPECT_FLOAT_EQ(AudioPlayer::Play(EAudio::Teleport, 0.5f, nullptr, 2.0f), 1.5f);
    EXPECT_EQ(player.ClonedSourceCount(), 0);  // no source while it waits
    world.StepSeconds(0.45f);
    EXPECT_EQ(Record().Plays(), 0);
    world.StepSeconds(0.1f);
    ASSERT_EQ(Record().Plays(), 1);
    EXPECT_EQ(player.ClonedSourceCount(), 1);
    world.StepSeconds(1.85f);  // 2.4 s from the call: the sound has ended, its source is still held
    EXPECT_FALSE(Clone(1)->IsPlaying());
    EXPECT_EQ(player.FreeSourceCount(), 0u);
    // Now 2.55 s from the call, just past the 2.5 s hold.
    world.StepSeconds(0.15f);
    EXPECT_EQ(player.FreeSourceCount(), 1u);
}

TEST_F(AudioPlayerTest, ThePoolGrowsToThePeakAndReusesTheSourceThatCameBackFirst) {
    MakeDefaultPlayer();
    AudioPlayer& player = *AudioPlayer::Instance();
    AudioPlayer::Play(EAudio::Teleport);     // 2 s, on "Template 1"
    AudioPlayer::Play(EAudio::GenericGrab);  // 0.5 s, on "Template 2"
    EXPECT_EQ(player.ClonedSourceCount(), 2);
    // The template itself and its two clones.
    EXPECT_EQ(root.Children().size(), 3u);
    world.StepSeconds(2.1f);
    EXPECT_EQ(player.FreeSourceCount(), 2u);
    // Cleared so that the events below are counted from the two new sounds.
    Record().Clear();
    AudioPlayer::Play(EAudio::GenericDrop);
    AudioPlayer::Play(EAudio::GenericDrop);
    EXPECT_EQ(player.ClonedSourceCount(), 2);
    ASSERT_EQ(Record().Plays(), 2);
    // "Template 2" carried the 0.5 s sound and came back before "Template 1" with its 2 s one, so
    // it is first in the queue.
    EXPECT_EQ(Record().Events()[0].source, "Template 2");
    EXPECT_EQ(Record().Events()[1].source, "Template 1");
    // Both pooled sources are busy again, so a third sound at the same time makes a third clone.
    AudioPlayer::Play(EAudio::GenericDrop);
    EXPECT_EQ(player.ClonedSourceCount(), 3);
}

TEST_F(AudioPlayerTest, PitchAndVolumeReachTheSourceAndAReusedSourceStartsAfresh) {
    MakeDefaultPlayer();
    AudioPlayer::Play(SineClip("Chirp", 440, 0.2f), 0, 1.5f, 0.25f);
    EXPECT_FLOAT_EQ(Clone(1)->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(Clone(1)->Volume(), 0.25f);
    // The source is held for the clip's full 0.2 s whatever the pitch, so after 0.3 s it is free
    // to be reused.
    world.StepSeconds(0.3f);
    AudioPlayer::Play(EAudio::GenericGrab);
    ASSERT_EQ(Record().Plays(), 2);
    const AudioEvent& first = Record().Events()[0];
    const AudioEvent& second = *Record().Last(Kind::Play);
    EXPECT_EQ(first.clip, "Chirp");
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.volume, 0.25f);
    EXPECT_EQ(second.clip, "GenericGrab");
    // Played on the clone that had pitch 1.5 and volume 0.25. The checks after this fail if either
    // setting is carried over.
    EXPECT_EQ(second.source, "Template 1");
    EXPECT_FLOAT_EQ(second.pitch, 1.0f);
    EXPECT_FLOAT_EQ(second.volume, 1.0f);
    EXPECT_FALSE(second.loop);
}

TEST_F(AudioPlayerTest, StopByIdMutesTheSoundAndOnDoneStillComesAtItsEnd) {
    MakeDefaultPlayer();
    auto clip = SineClip("Speech", 440, 1.0f);
    int first = -1, second = -1;
    int doneCount = 0;
    // An id is written to the caller's variable by Play; the first sound gets 0 and the next 1.
    AudioPlayer::Play(clip, first, [&] { ++doneCount; });
    AudioPlayer::Play(clip, second, nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    world.StepSeconds(0.3f);
    AudioPlayer::Stop(first);
    AudioPlayer::Stop(42);  // not held: nothing
    EXPECT_FLOAT_EQ(Clone(1)->Volume(), 0.0f);
    EXPECT_TRUE(Clone(1)->IsPlaying());  // muted, not halted
    EXPECT_FLOAT_EQ(Clone(2)->Volume(), 1.0f);
    // 0.9 s in total, still short of the 1 s clip: stopping by id must not bring onDone forward.
    world.StepSeconds(0.6f);
    EXPECT_EQ(doneCount, 0);
    world.StepSeconds(0.15f);
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(AudioPlayer::Instance()->FreeSourceCount(), 2u);
    AudioPlayer::Stop(first);  // finished: the id is no longer held and the pooled source keeps its volume
    // Takes the source the muted sound gave back, which must be at full volume again.
    AudioPlayer::Play(EAudio::GenericGrab);
    EXPECT_FLOAT_EQ(Clone(1)->Volume(), 1.0f);
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(AudioPlayerTest, StopLoopStopsTheOwnersLoopsOneAtATime) {
    MakeDefaultPlayer();
    AudioPlayer& player = *AudioPlayer::Instance();
    SceneObject& owner = world.CreateObject("Engine");
    // Passing an owner as the third argument makes the sound loop until StopLoop is called with
    // the same effect and owner.
    AudioPlayer::Play(EAudio::GenericGrab, 0, &owner);
    AudioPlayer::Play(EAudio::GenericGrab, 0, &owner);
    AudioPlayer::Play(EAudio::GenericDrop, 0, &root);
    world.StepSeconds(1.6f);  // three times the clip's length
    EXPECT_TRUE(Clone(1)->IsPlaying());
    EXPECT_TRUE(Clone(2)->IsPlaying());
    EXPECT_TRUE(Clone(1)->Loop());
    EXPECT_EQ(player.FreeSourceCount(), 0u);

    AudioPlayer::StopLoop(EAudio::GenericDrop, &owner);  // not looped by this owner: nothing
    AudioPlayer::StopLoop(EAudio::GenericGrab, &owner);
    // One call ends one loop, and the earlier of the two goes first.
    EXPECT_FALSE(Clone(1)->IsPlaying());
    EXPECT_TRUE(Clone(2)->IsPlaying());
    EXPECT_EQ(player.FreeSourceCount(), 1u);
    // The count is of owners, not loops: "Engine" still has one loop left and "Audio" has its own.
    EXPECT_EQ(player.LoopOwnerCount(), 2u);
    AudioPlayer::StopLoop(EAudio::GenericGrab, &owner);
    EXPECT_FALSE(Clone(2)->IsPlaying());
    EXPECT_EQ(player.LoopOwnerCount(), 1u);
    AudioPlayer::StopLoop(EAudio::GenericGrab, &owner);  // nothing left
    EXPECT_TRUE(Clone(3)->IsPlaying());
    // Only the two calls that found a loop reached a source; the other two stopped nothing.
    EXPECT_EQ(Record().Count(Kind::Stop), 2);
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(AudioPlayerTest, StopLoopDuringTheDelayCancelsTheSound) {
    MakeDefaultPlayer();
    SceneObject& owner = world.CreateObject("Engine");
    AudioPlayer::Play(EAudio::Teleport, 0.5f, &owner);
    // Still inside the 0.5 s delay. A source is taken only when the delay ends, so cancelling now
    // must leave no clone behind.
    world.StepSeconds(0.2f);
    AudioPlayer::StopLoop(EAudio::Teleport, &owner);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Record().Plays(), 0);
    EXPECT_EQ(AudioPlayer::Instance()->ClonedSourceCount(), 0);
    EXPECT_EQ(AudioPlayer::Instance()->LoopOwnerCount(), 0u);
}

TEST_F(AudioPlayerTest, ALoopWhoseOwnerIsDestroyedStopsAndGivesItsSourceBack) {
    MakeDefaultPlayer();
    SceneObject& owner = world.CreateObject("Engine");
    AudioPlayer::Play(EAudio::GenericGrab, 0, &owner);
    world.Step();
    world.Destroy(owner);
    // The player has to find out for itself that the owner is gone, as nobody calls StopLoop; the
    // frames give it the chance.
    world.Step(2);
    EXPECT_FALSE(Clone(1)->IsPlaying());
    EXPECT_EQ(AudioPlayer::Instance()->FreeSourceCount(), 1u);
    EXPECT_EQ(AudioPlayer::Instance()->LoopOwnerCount(), 0u);
}

TEST_F(AudioPlayerTest, ATemplateKeptSwitchedOffStillGivesSourcesThatPlay) {
    AudioPlayer& player = MakeDefaultPlayer();
    AudioSource& templ = *player.source;
    // Switched off in both ways, by component and by object, so the clone has to be turned on in
    // both to play.
    templ.SetEnabled(false);
    templ.GetObject().SetActive(false);
    AudioPlayer::Play(EAudio::GenericGrab);
    ASSERT_EQ(Record().Plays(), 1);
    EXPECT_EQ(Record().Events()[0].source, "Template 1");
    EXPECT_TRUE(Clone(1)->IsPlaying());
    EXPECT_FALSE(templ.IsPlaying());
    EXPECT_TRUE(world.log.Entries().empty());
}

// Sounds' ends are walked once a frame while their onDone calls start others: each ends once,
// and a sound started from an onDone waits its own length, even in a record just given back.
TEST_F(AudioPlayerTest, SoundsStartedFromOnDoneWaitTheirOwnLengthAndEachEndsOnce) {
    MakeDefaultPlayer();
    auto clip = SineClip("Tick", 440, 0.2f);
    std::vector<std::string> ends;
    int id = -1;
    std::function<void(int)> chain = [&](int n) {
        ends.push_back("chain " + std::to_string(n));
        // n is copied because the parameter is gone by the time onDone runs; chain and the other
        // locals outlive the sounds, so references to them will do.
        if (n < 3) AudioPlayer::Play(clip, id, [&, n] { chain(n + 1); });
    };
    AudioPlayer::Play(clip, id, [&] { chain(1); });
    AudioPlayer::Play(clip, id, [&] { ends.push_back("side"); });
    // Just past the 0.2 s clip. Both first sounds end in this stretch, and "chain 1" starts its
    // successor during the same walk; that successor must not end along with them.
    world.StepSeconds(0.21f);
    EXPECT_EQ(ends, (std::vector<std::string>{"chain 1", "side"}));
    world.StepSeconds(0.2f);
    EXPECT_EQ(ends, (std::vector<std::string>{"chain 1", "side", "chain 2"}));
    world.StepSeconds(0.2f);
    EXPECT_EQ(ends, (std::vector<std::string>{"chain 1", "side", "chain 2", "chain 3"}));
    world.StepSeconds(1.0f);
    EXPECT_EQ(ends.size(), 4u);
    // Two sounds started here and two from the chain; the third link starts nothing.
    EXPECT_EQ(Record().Plays("Tick"), 4);
    EXPECT_EQ(AudioPlayer::Instance()->PendingSoundCount(), 0u);
    // At no time do more than two sounds overlap, so two sources serve all four.
    EXPECT_EQ(AudioPlayer::Instance()->ClonedSourceCount(), 2);
}

TEST_F(AudioPlayerTest, SwitchingThePlayerOffDropsItsSoundsAndTheirSourcesComeBack) {
    AudioPlayer& player = MakeDefaultPlayer();
    bool done = false;
    int id = -1;
    AudioPlayer::Play(EAudio::Teleport);
    // Two sounds in different states when the player goes off: Teleport is playing, while "Later"
    // is still in its 0.5 s delay and has no source.
    AudioPlayer::Play(SineClip("Later", 440, 0.5f), id, [&] { done = true; }, 0.5f);
    world.StepSeconds(0.2f);
    root.SetActive(false);
    world.StepSeconds(1.0f);
    root.SetActive(true);
    // Long enough for both sounds to have run out, had either been taken up again when the player
    // came back.
    world.StepSeconds(3.0f);
    EXPECT_EQ(Record().PlayedClips(), (std::vector<std::string>{"Teleport"}));
    EXPECT_FALSE(done) << "a dropped sound is not finished";
    AudioPlayer::Play(EAudio::GenericDrop);
    EXPECT_EQ(player.ClonedSourceCount(), 1) << "the dropped sound's source is used again";
    EXPECT_EQ(Record().Last(Kind::Play)->source, "Template 1");
    // Only the new GenericDrop; nothing is left of the two dropped sounds.
    EXPECT_EQ(player.PendingSoundCount(), 1u);
}

// Plays a sound from its update, then its object is switched off.
class Caller : public Component {
public:
    void OnFirstFrame() override { AudioPlayer::Play(EAudio::Teleport); }
};

TEST_F(AudioPlayerTest, ASoundOutlivesTheCallerThatStartedIt) {
    MakeDefaultPlayer();
    SceneObject& caller = world.CreateObject("Caller");
    caller.AddComponent<Caller>();
    world.Step();
    // The sound belongs to the player, so neither switching its caller off nor destroying it may
    // cut it short.
    caller.SetActive(false);
    world.Destroy(caller);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Clone(1)->IsPlaying());
    world.StepSeconds(1.1f);
    EXPECT_EQ(AudioPlayer::Instance()->FreeSourceCount(), 1u);
}

TEST_F(AudioPlayerTest, WithoutATemplateSoundsAreSilentButStillFinish) {
    // Set up by hand because MakePlayer fills in the template, which this test needs to be empty.
    root.SetActive(false);
    auto& player = root.AddComponent<AudioPlayer>();
    player.clips = {SineClip("Teleport", 440, 0.5f)};
    root.SetActive(true);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "AudioPlayer on 'Audio': the template field 'source' is empty"));
    int id = -1;
    bool done = false;
    // The length and onDone come from the clip and the player's own timing, so both work with no
    // source to play on.
    EXPECT_FLOAT_EQ(AudioPlayer::Play(player.clips[0], id, [&] { done = true; }), 0.5f);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Record().Plays(), 0);
}

// Every pooled source is a copy of the template's whole object: a template that carries the
// player (on its own object, or above it) would copy the player with it at each new source.
TEST(AudioPlayerSetUp, ATemplateThatWouldCopyThePlayerIsRefused) {
    // First the template and the player share the object "Top"; then the player sits on its child
    // "Audio", so that a copy of "Top" would bring the child along.
    for (bool onPlayersObject : {true, false}) {
        TestWorld local;
        SceneObject& top = local.CreateObject("Top");
        top.SetActive(false);
        SceneObject& playerObject = onPlayersObject ? top : top.CreateChild("Audio");
        auto& templ = top.AddComponent<AudioSource>();
        auto& player = playerObject.AddComponent<AudioPlayer>();
        player.clips = {SineClip("Teleport", 440, 0.5f)};
        player.source = &templ;
        top.SetActive(true);
        EXPECT_TRUE(local.log.Contains(LogLevel::Error, "AudioPlayer on '" + playerObject.Name() +
                                                            "': the template field 'source' is on 'Top', whose copies "
                                                            "would carry the player too; sounds stay silent"));
        // The caller still gets the clip's length, as with an empty template, though nothing is
        // heard.
        EXPECT_FLOAT_EQ(AudioPlayer::Play(EAudio::Teleport), 0.5f);
        AudioPlayer::Play(EAudio::Teleport);
        local.Step();
        EXPECT_EQ(AudioPlayer::Instance(), &player);
        EXPECT_EQ(player.ClonedSourceCount(), 0);
        // A copied template would show up as another root beside "Top".
        EXPECT_EQ(local.ActiveScene()->Roots().size(), 1u);
        EXPECT_EQ(local.GetModule<AudioEngine>().Record()->Plays(), 0);
    }
}

TEST_F(AudioPlayerTest, ThroughTheMixerAPlayedEffectSoundsAtItsPitch) {
    auto backend = LoopbackAudioBackend::Open();
    ASSERT_TRUE(backend);
    // Taken before the move below, which hands the backend to the engine; the test reaches it
    // through this reference afterwards.
    LoopbackAudioBackend& loopback = *backend;
    world.GetModule<AudioEngine>().UseBackend(std::move(backend));
    MakeDefaultPlayer();
    for (float pitch : {1.0f, 2.0f}) {
        AudioPlayer::Play(EAudio::Teleport, 0, nullptr, pitch);
        loopback.ClearCaptured();
        world.StepSeconds(0.5f);
        std::vector<float> left = loopback.CapturedChannel(0);
        float seconds = static_cast<float>(left.size()) / static_cast<float>(loopback.SampleRate());
        EXPECT_GT(Testing::Peak(left), 0.1f);
        // A sine crosses zero twice in each cycle, so 440 Hz gives 880 crossings a second, and
        // 1760 at pitch 2. The tolerance grows with the pitch too.
        EXPECT_NEAR(Testing::ZeroCrossings(left) / seconds, 880.0f * pitch, 30.0f * pitch) << "pitch " << pitch;
        // Together with the 0.5 s above this outlasts the 2 s clip, so the next pitch is not
        // measured over the tail of this one.
        world.StepSeconds(2.0f);
    }
    AudioPlayer::Play(EAudio::Teleport);
    Audio::SetMasterVolume(0);
    // The sound is still going when the volume drops. What is captured in this short stretch is
    // thrown away, so silence is asked for only once the change has taken hold.
    world.StepSeconds(0.05f);
    loopback.ClearCaptured();
    world.StepSeconds(0.5f);
    EXPECT_EQ(Testing::Peak(loopback.Captured()), 0.0f);
}

}  // namespace
}  // namespace Orvel::Core
