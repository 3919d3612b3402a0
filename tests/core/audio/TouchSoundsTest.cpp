// Sound components played by touches and selection: AudioPlay, AudioPlaySimple,
// AudioPlaySelectable, AudioPlayTwo, AudioPlayStep with its input.
#include "core/audio/AudioPlay.h"
#include "core/audio/AudioPlaySelectable.h"
#include "core/audio/AudioPlaySimple.h"
#include "core/audio/AudioPlayStep.h"
#include "core/audio/AudioPlayTwo.h"
#include "core/audio/AudioPlayer.h"
#include "tests/core/audio/SoundComponentFixture.h"

namespace Orvel::Core::testing {
namespace {

class TouchSounds : public SoundTest {
protected:
    // A toy that selects itself when touched, with an AudioPlay on it.
    AudioPlay& SelectableToy(const std::string& name, const std::string& clip = "Beep", bool loop = false) {
        // These toys sit at the origin, where the tests tap. A test that makes several must remove
        // the old one or put the new one in front.
        SceneObject& toy = Toy(name, {0, 0, 0}, clip, loop);
        toy.AddComponent<SelectableContent>();
        return toy.AddComponent<AudioPlay>();
    }
};

// Clips and pitches advance together but wrap separately, after two and after three. The fifth
// selection has index 4: 4 mod 2 = 0 gives "One" and 4 mod 3 = 1 gives pitch 2.
TEST_F(TouchSounds, AudioPlayStepsThroughItsClipsAndPitchesOnEachSelection) {
    AudioPlay& play = SelectableToy("Drum");
    play.clips = {Clip("One"), Clip("Two")};
    play.pitches = {1, 2, 3};
    // With toggle on, every second tap would stop the sound in place of playing the next clip.
    play.toggle = false;
    const std::pair<const char*, float> expected[] = {{"One", 1}, {"Two", 2}, {"One", 3}, {"Two", 1}, {"One", 2}};
    for (const auto& [clip, pitch] : expected) {
        Tap({0, 0});
        const AudioEvent* last = Record().Last(Kind::Play);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->clip, clip);
        EXPECT_FLOAT_EQ(last->pitch, pitch);
    }
    // Five taps give five plays, so the releases add none.
    EXPECT_EQ(Count(Kind::Play), 5);
}

// The first touch starts the sound and the second ends it in the way the settings choose. A
// looping sound only loses its loop flag and still counts as playing, while the other two fall
// silent at once.
TEST_F(TouchSounds, AudioPlayTogglesOnSelectionAndStopsAsItsSettingsSay) {
    struct Case {
        const char* name;
        bool loop;
        bool pauseOnStop;
        Kind stoppedBy;      // what the second touch does to the sound
        bool playingAfter;   // right after the second touch
    };
    const Case cases[] = {
        {"Once", false, false, Kind::Stop, false},
        {"Looping", true, false, Kind::LoopOff, true},  // the pass under way finishes
        {"Pausing", false, true, Kind::Pause, false},
    };
    for (const Case& c : cases) {
        AudioPlay& play = SelectableToy(c.name, "Hum", c.loop);
        play.pauseOnStop = c.pauseOnStop;
        play.GetTransform().SetPosition({0, 0, 1});  // in front of the ones before
        Tap({0, 0});
        EXPECT_TRUE(play.IsPlaying()) << c.name;
        EXPECT_EQ(Record().Last(Kind::Play)->loop, c.loop) << c.name;
        Tap({0, 0});
        // Tap includes the release, so this also shows that letting go adds no event after the
        // stop.
        EXPECT_EQ(Record().Events().back().kind, c.stoppedBy) << c.name;
        EXPECT_EQ(play.IsPlaying(), c.playingAfter) << c.name;
        world.Destroy(play.GetObject());
        world.Step();
    }
}

TEST_F(TouchSounds, AudioPlayPausedByStopResumesWhereItWas) {
    AudioPlay& play = SelectableToy("Music", "Song");
    play.pauseOnStop = true;
    // The second clip is there to catch a resume that steps on: it would then play "Other" and not
    // resume "Song".
    play.clips = {Clip("Song"), Clip("Other")};
    Tap({0, 0});
    world.StepSeconds(0.3f);
    Tap({0, 0});
    const float pausedAt = SourceOf(play.GetObject()).GetTime();
    EXPECT_GT(pausedAt, 0.25f);
    // A paused source must not advance. If it did, its time would be near 0.8 s after this wait,
    // far outside the 0.05 s allowed below, which only leaves room for the frames of the tap.
    world.StepSeconds(0.5f);
    Tap({0, 0});
    EXPECT_EQ(Count(Kind::Resume, "Song"), 1);
    EXPECT_EQ(Count(Kind::Play), 1) << "resuming is no new play, and keeps the clip";
    EXPECT_NEAR(SourceOf(play.GetObject()).GetTime(), pausedAt, 0.05f) << "a restart would be near 0";
}

TEST_F(TouchSounds, AudioPlayWithoutSelectableTogglesOnTouchDown) {
    SceneObject& toy = Toy("Bell", {}, "Ding");
    auto& play = toy.AddComponent<AudioPlay>();
    // The bell has no SelectableContent, so AudioPlay has to take the touch itself.
    play.useSelectable = false;
    Down({0, 0});
    EXPECT_TRUE(play.IsPlaying());
    // The release must leave the sound alone; it is needed so that the next Down is a new touch,
    // and that one stops it.
    Up();
    Down({0, 0});
    EXPECT_FALSE(play.IsPlaying());
    EXPECT_EQ(Count(Kind::Play, "Ding"), 1);
    EXPECT_EQ(Count(Kind::Stop, "Ding"), 1);
}

TEST_F(TouchSounds, AudioPlayAndAudioPlayStepWithNothingToPlayStaySilentWithOneWarning) {
    AudioPlay& play = SelectableToy("Mute", "");
    play.toggle = false;
    // Three units away, the 1 x 1 box does not overlap the toy at the origin, so each tap reaches
    // just one of the two.
    SceneObject& stepper = Box("Stepper", {3, 0, 0});
    stepper.AddComponent<AudioPlayStep>();
    stepper.AddComponent<AudioPlayStepInput>();
    // Three attempts on each object: a warning given per attempt would be counted three times.
    for (int i = 0; i < 3; ++i) {
        Tap({0, 0});
        Tap({3, 0});
    }
    EXPECT_EQ(Count(Kind::Play), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "AudioPlay on 'Mute' has no clip to play"), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "AudioPlayStep on 'Stepper' has no clips to play"), 1);
}

TEST_F(TouchSounds, AudioPlaySimplePlaysOnTouchUnlessItPlaysAlready) {
    struct Case {
        bool ignoreIsPlaying;
        float delay;
        int playsAfterTwoTouches;
    };
    const Case cases[] = {{false, 0, 1}, {true, 0, 2}, {false, 0.5f, 1}};
    // The toys stay in the world, so they stand apart at x -6, -2 and 2, and the position also
    // makes their names differ.
    float x = -6;
    for (const Case& c : cases) {
        const std::string name = "Toy" + std::to_string(static_cast<int>(x));
        SceneObject& toy = Toy(name, {x, 0, 0}, "Squeak");
        auto& simple = toy.AddComponent<AudioPlaySimple>();
        simple.ignoreIsPlaying = c.ignoreIsPlaying;
        simple.delay = c.delay;
        // The record runs on through the cases, so plays are counted from here.
        const int before = Count(Kind::Play);
        Tap({x, 0});
        if (c.delay > 0) {
            EXPECT_EQ(Count(Kind::Play), before) << "waits its delay";
            // This is why the delayed case ends with one play: a source waiting for its delay
            // already passes for playing.
            EXPECT_TRUE(SourceOf(toy).IsPlaying()) << "counts as playing while it waits";
            world.StepSeconds(c.delay);
        }
        Tap({x, 0});
        // Waiting out the delay once more gives a wrongly accepted second touch the time to be
        // heard and counted. The tone lasts one second, so the first play is still running at the
        // second touch.
        world.StepSeconds(c.delay + 0.05f);
        EXPECT_EQ(Count(Kind::Play) - before, c.playsAfterTwoTouches) << name;
        x += 4;
    }
}

// Pressing selects the toy and releasing deselects it. With stop or pause set, the release must
// end with that event on the selected sound; with neither set, the other source answers.
TEST_F(TouchSounds, AudioPlaySelectablePlaysOnSelectionAndDoesWhatItSaysOnDeselection) {
    struct Case {
        const char* name;
        bool stopOnDeselect, pauseOnDeselect;
        Kind onDeselect;  // the last event after the release
        const char* clip;
    };
    const Case cases[] = {
        {"Stopper", true, false, Kind::Stop, "Picked"},
        {"Pauser", false, true, Kind::Pause, "Picked"},
        {"Answerer", false, false, Kind::Play, "Dropped"},
    };
    for (const Case& c : cases) {
        SceneObject& toy = Toy(c.name, {0, 0, 0}, "Picked", true);
        // The depth grows with the plays so far: 1, 2 and then 3, since the resume in the second
        // case is no new play.
        toy.GetTransform().SetPosition({0, 0, static_cast<float>(Count(Kind::Play) + 1)});
        SceneObject& answer = toy.CreateChild("Answer");
        // The answer needs a source of its own, because the toy's source is still the one playing
        // "Picked" when the release comes.
        answer.AddComponent<AudioSource>().SetClip(Clip("Dropped"));
        toy.AddComponent<SelectableContent>();
        auto& sounds = toy.AddComponent<AudioPlaySelectable>();
        sounds.audioSelected = &SourceOf(toy);
        sounds.audioDeselected = answer.GetComponent<AudioSource>();
        sounds.stopOnDeselect = c.stopOnDeselect;
        sounds.pauseOnDeselect = c.pauseOnDeselect;
        Down({0, 0});
        EXPECT_EQ(Record().Last(Kind::Play)->clip, "Picked") << c.name;
        EXPECT_EQ(Record().Last(Kind::Play)->source, c.name) << c.name;
        Up();
        EXPECT_EQ(Record().Events().back().kind, c.onDeselect) << c.name;
        EXPECT_EQ(Record().Events().back().clip, c.clip) << c.name;
        // Only a paused sound can go on, so the second selection is tried for that case alone.
        if (c.pauseOnDeselect) {
            Down({0, 0});
            EXPECT_EQ(Record().Events().back().kind, Kind::Resume) << "the next selection resumes";
            Up();
        }
        world.Destroy(toy);
        world.Step();
    }
}

// Selecting by touch and calling ChangeState directly must give the same pair, so the sequence
// appears twice. The toy's source has no clip of its own; the component supplies both.
TEST_F(TouchSounds, AudioPlayTwoPlaysOneClipOnAndTheOtherOff) {
    SceneObject& toy = Toy("Lamp");
    toy.AddComponent<SelectableContent>();
    auto& two = toy.AddComponent<AudioPlayTwo>();
    two.clipOn = Clip("Click");
    two.clipOff = Clip("Clack");
    Down({0, 0});
    Up();
    two.ChangeState(true);
    two.ChangeState(false);
    EXPECT_EQ(Played(), (Names{"Click", "Clack", "Click", "Clack"}));
}

TEST_F(TouchSounds, AudioPlayStepPlaysItsClipsInTurnThroughTheAudioPlayerCentred) {
    SceneObject& audio = world.CreateObject("Audio");
    // The object is switched off while it is put together, so the AudioPlayer has its source
    // before it becomes active.
    audio.SetActive(false);
    auto& templ = audio.CreateChild("Template").AddComponent<AudioSource>();
    audio.AddComponent<AudioPlayer>().source = &templ;
    audio.SetActive(true);
    SceneObject& stairs = Box("Stairs", {-9, 0, 0});  // at the left edge: the player's sounds stay centred
    auto& step = stairs.AddComponent<AudioPlayStep>();
    step.clips = {Clip("Do"), Clip("Re"), Clip("Mi")};
    stairs.AddComponent<AudioPlayStepInput>();
    // Three clips and four taps: the fourth shows the return to the first clip.
    for (int i = 0; i < 4; ++i) Tap({-9, 0});
    EXPECT_EQ(Played(), (Names{"Do", "Re", "Mi", "Do"}));
    // A sound panned by its object at x -9 would have about -0.26 here.
    for (const AudioEvent& e : Record().Events())
        if (e.kind == Kind::Play) {
            EXPECT_EQ(e.pan, 0.0f);
        }
}

}  // namespace
}  // namespace Orvel::Core::testing
