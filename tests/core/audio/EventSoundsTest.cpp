// Sound components played by what happens to their objects: switches, seats, tunnels,
// activation, sequences, intervals, animation events; and the source that resumes after a pause
// by deactivation.
#include "core/audio/AudioAutoResume.h"
#include "core/audio/AudioPlay.h"
#include "core/audio/AudioPlaySimple.h"
#include "core/audio/AudioPlayTwo.h"
#include "core/audio/AudioPlayAnimation.h"
#include "core/audio/AudioPlayInterval.h"
#include "core/audio/AudioPlayOnActive.h"
#include "core/audio/AudioPlaySeat.h"
#include "core/audio/AudioPlaySequence.h"
#include "core/audio/AudioPlaySwitch.h"
#include "core/audio/AudioPlayTunnel.h"
#include "core/characters/Seats.h"
#include "core/input/ColliderTunnel.h"
#include "tests/core/audio/SoundComponentFixture.h"

namespace Orvel::Core::testing {
namespace {

using EventSounds = SoundTest;

// Wraps each clip as an asset under the clip's own name, keeping the order given, so that a
// component's clips.data can be filled directly. The name is read through the pointer, so no entry
// may be null.
std::vector<Asset<AudioClip>> Assets(std::initializer_list<std::shared_ptr<const AudioClip>> clips) {
    std::vector<Asset<AudioClip>> out;
    for (const auto& c : clips) out.emplace_back(c->Name(), c);
    return out;
}

TEST_F(EventSounds, AudioPlaySwitchPlaysOnEachChangeOrOnlyWhenTurnedOn) {
    struct Case {
        bool onlyPlayWhenOn;
        bool isOn;
        bool plays;
    };
    // All four combinations of the two flags. Only the last row is silent: with onlyPlayWhenOn
    // set, a change to off adds no play.
    const Case cases[] = {{false, true, true}, {false, false, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SceneObject& lamp = Toy("Lamp", {}, "Switch");
        auto& sound = lamp.AddComponent<AudioPlaySwitch>();
        sound.onlyPlayWhenOn = c.onlyPlayWhenOn;
        // Plays are judged by the difference to this count, so what earlier rows played does not
        // matter.
        const int before = Count(Kind::Play);
        // Through the interface, as a switch reaches it.
        static_cast<ISwitchTarget&>(sound).ChangeState(c.isOn);
        EXPECT_EQ(Count(Kind::Play) - before, c.plays ? 1 : 0) << c.onlyPlayWhenOn << c.isOn;
        // The next row makes another object named Lamp, so this one is destroyed and the world
        // stepped first.
        world.Destroy(lamp);
        world.Step();
    }
}

TEST_F(EventSounds, AudioPlaySeatPlaysWhenSomethingSitsDownNotWhenItLeaves) {
    SceneObject& bench = world.CreateObject("Bench");
    // The bench stays off while its seat, source and seats pointer are put in place, so
    // AudioPlaySeat comes on with its fields already set.
    bench.SetActive(false);
    auto& seats = bench.AddComponent<Seats>();
    SceneObject& point = world.CreateObject("Seat", &bench);
    seats.seats.push_back(Ref<Transform>(&point.GetTransform()));
    bench.AddComponent<AudioSource>().SetClip(Clip("Plop"));
    bench.AddComponent<AudioPlaySeat>().seats = &seats;
    bench.SetActive(true);
    Transform& pig = world.CreateObject("Pig").GetTransform();
    seats.OccupySeat(&point.GetTransform(), pig, nullptr);
    world.Step();
    EXPECT_EQ(Count(Kind::Play, "Plop"), 1);
    // The pig leaves merely by being taken off its parent, without a call to Seats. The check for
    // free seats comes first, so the silence below is that of a departure which was noticed.
    pig.SetParent(nullptr, true);
    world.Step(2);
    EXPECT_TRUE(seats.IsAllSeatsFree());
    EXPECT_EQ(Count(Kind::Play, "Plop"), 1) << "leaving is silent";
}

TEST_F(EventSounds, AudioPlaySeatWithoutASourceSaysSoAndRemovesItself) {
    SceneObject& bench = world.CreateObject("Bench");
    // Neither a source nor a seats pointer is given. One step must be enough for a single error
    // and for the component to be gone from the bench, which itself stays.
    bench.AddComponent<AudioPlaySeat>();
    world.Step();
    EXPECT_EQ(world.log.Count(LogLevel::Error, "NO AUDIO SOURCE!"), 1);
    EXPECT_EQ(bench.GetComponent<AudioPlaySeat>(), nullptr);
}

TEST_F(EventSounds, AudioPlayTunnelPlaysWhenSomethingEntersTheTunnel) {
    SceneObject& tunnelObject = world.CreateObject("Tunnel");
    auto& tunnel = tunnelObject.AddComponent<ColliderTunnel>();
    SceneObject& horn = world.CreateObject("Horn");
    horn.AddComponent<AudioSource>().SetClip(Clip("Toot"));
    // The horn is off while its tunnel pointer is set, so the component has it when it comes on.
    horn.SetActive(false);
    horn.AddComponent<AudioPlayTunnel>().tunnel = &tunnel;
    horn.SetActive(true);
    SceneObject& cat = world.CreateObject("Cat");
    tunnel.Enter(&cat);
    // Leaving in between makes the second Enter a new entry. The total of 2 then also shows that
    // leaving adds no play.
    tunnel.Leave(&cat);
    tunnel.Enter(&cat);
    EXPECT_EQ(Count(Kind::Play, "Toot"), 2);
    world.Destroy(horn);
    world.Step();
    tunnel.Enter(&cat);  // the gone listener is never reached
    EXPECT_EQ(Count(Kind::Play, "Toot"), 2);
}

TEST_F(EventSounds, AudioPlayOnActivePlaysOnEachActivationAfterItsDelay) {
    SceneObject& flag = world.CreateObject("Flag");
    flag.SetActive(false);
    flag.AddComponent<AudioSource>();
    auto& sound = flag.AddComponent<AudioPlayOnActive>();
    // The source was given no clip, so Flap has to come from the component's own clips.
    sound.clips.data = Assets({Clip("Flap")});
    sound.delay = 0.25f;
    flag.SetActive(true);
    world.Step();
    EXPECT_EQ(Count(Kind::Play), 0);
    // One frame after activation is too early for a delay of 0.25 s. This further quarter second
    // carries the time past it.
    world.StepSeconds(0.25f);
    EXPECT_EQ(Played(), (Names{"Flap"}));
    // Switching off and on starts a new wait of 0.25 s, which the 0.3 s below covers, bringing the
    // total to 2.
    flag.SetActive(false);
    flag.SetActive(true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Count(Kind::Play), 2);
}

TEST_F(EventSounds, AudioPlayOnActiveIgnoringTheFirstIsSilentUntilItsOwnObjectComesBack) {
    SceneObject& room = world.CreateObject("Room");
    SceneObject& bird = world.CreateObject("Bird", &room);
    bird.SetActive(false);
    bird.AddComponent<AudioSource>().SetClip(Clip("Tweet"));
    bird.AddComponent<AudioPlayOnActive>().ignoreFirst = true;
    struct Step {
        const char* what;
        SceneObject* toggled;
        // A running total, not the plays of this row alone.
        int plays;  // after switching it off and on again
    };
    bird.SetActive(true);  // the first activation
    world.Step();
    EXPECT_EQ(Count(Kind::Play), 0) << "the first activation is silent";
    // Toggling the room switches the bird off and on with it, yet the bird's own active flag never
    // changes, so the total stays at 1. Toggling the bird itself adds a play, giving 1, 1, 2.
    const Step steps[] = {{"the bird itself", &bird, 1}, {"the room around it", &room, 1}, {"the bird again", &bird, 2}};
    for (const Step& s : steps) {
        s.toggled->SetActive(false);
        s.toggled->SetActive(true);
        world.Step();
        EXPECT_EQ(Count(Kind::Play), s.plays) << s.what;
    }
}

TEST_F(EventSounds, AudioPlaySequencePlaysEachSourceAfterItsTiming) {
    SceneObject& band = world.CreateObject("Band");
    band.SetActive(false);
    auto& sequence = band.AddComponent<AudioPlaySequence>();
    for (const char* name : {"Drum", "Horn", "Bell"}) {
        // Each player is a child of the band, so its source is inactive until the band is switched
        // on.
        SceneObject& player = world.CreateObject(name, &band);
        player.AddComponent<AudioSource>().SetClip(Clip(name));
        sequence.sources.emplace_back(player.GetComponent<AudioSource>());
    }
    // Each timing is a wait after the previous source, not a time from the start: Drum at 0, Horn
    // at 0.5 s and Bell at 0.5 + 0.25 = 0.75 s. Counted from the start, Bell would have come
    // before Horn.
    sequence.timings = {0, 0.5f, 0.25f};
    band.SetActive(true);
    world.Step();  // the sources come on with the band, after the sequence: the first plays as the frame ends
    EXPECT_EQ(Played(), (Names{"Drum"}));
    world.StepSeconds(0.45f);
    EXPECT_EQ(Played(), (Names{"Drum"}));
    world.StepSeconds(0.1f);
    EXPECT_EQ(Played(), (Names{"Drum", "Horn"}));
    world.StepSeconds(0.25f);
    EXPECT_EQ(Played(), (Names{"Drum", "Horn", "Bell"}));

    // Too few timings: the rest play at once, said once.
    sequence.timings = {0.1f};
    // Switching the band off and on runs the sequence again from its first source. Drum waits 0.1
    // s and the other two have no timing, so within 0.2 s the total goes from 3 to 6.
    band.SetActive(false);
    band.SetActive(true);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Count(Kind::Play), 6);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "has 3 sources but 1 timings"), 1);
}

TEST_F(EventSounds, AudioPlayIntervalPlaysAtOnceThenEveryIntervalUntilStopped) {
    SceneObject& clock = Toy("Clock");
    auto& ticks = clock.AddComponent<AudioPlayInterval>();
    ticks.clips.data = Assets({Clip("Tick"), Clip("Tock")});
    ticks.interval = 0.5f;
    ticks.Play();
    EXPECT_EQ(Count(Kind::Play), 1);
    // Plays fall at 0, 0.5 and 1.0 s. The extra 0.05 s keeps the check clear of the frame in which
    // the third is due.
    world.StepSeconds(1.05f);
    EXPECT_EQ(Count(Kind::Play), 3);
    // Drawn without repeating: each pair of plays holds both clips.
    const Names played = Played();
    // Only the first two are compared, since the third play already opens the next pair.
    EXPECT_NE(played[0], played[1]);
    ticks.Stop();
    world.StepSeconds(2);
    EXPECT_EQ(Count(Kind::Play), 3);
}

TEST_F(EventSounds, AudioPlayIntervalStartedTwiceRunsOneLoopThatStops) {
    SceneObject& clock = Toy("Clock", {}, "Tick");
    auto& ticks = clock.AddComponent<AudioPlayInterval>();
    ticks.interval = 0.5f;
    ticks.Play();
    // The restart falls in the middle of the first interval. If the first loop lived on, it would
    // add plays at 0.5 and 1.0 s, making 6 instead of 4.
    world.StepSeconds(0.25f);
    ticks.Play();  // starts over
    EXPECT_TRUE(ticks.IsRunning());
    world.StepSeconds(1.05f);
    EXPECT_EQ(Count(Kind::Play), 4) << "plays at 0, 0.25, 0.75, 1.25: one loop";
    ticks.Stop();
    // Two seconds are four intervals, long enough for a leftover loop to show itself.
    world.StepSeconds(2);
    EXPECT_EQ(Count(Kind::Play), 4) << "nothing left running";
    EXPECT_FALSE(ticks.IsRunning());
}

TEST_F(EventSounds, AudioPlayIntervalWithUseEnableFollowsItsObjectAndStopsWithIt) {
    SceneObject& clock = Toy("Clock", {}, "Tick");
    clock.SetActive(false);
    auto& ticks = clock.AddComponent<AudioPlayInterval>();
    // With useEnable the test never calls Play: switching the object on starts the loop, with
    // plays at 0 and 0.5 s.
    ticks.useEnable = true;
    ticks.interval = 0.5f;
    clock.SetActive(true);
    world.StepSeconds(0.55f);
    EXPECT_EQ(Count(Kind::Play), 2);
    clock.SetActive(false);
    EXPECT_EQ(Record().Events().back().kind, Kind::Stop) << "its sound stops with its object";
    world.StepSeconds(2);
    EXPECT_EQ(Count(Kind::Play), 2);
    // The new play is expected without a step in between, so it happens during activation itself.
    clock.SetActive(true);
    EXPECT_EQ(Count(Kind::Play), 3);
}

TEST_F(EventSounds, AudioPlayAnimationPlaysTheNextClipPausesAndStops) {
    SceneObject& toilet = Toy("Toilet");
    auto& sounds = toilet.AddComponent<AudioPlayAnimation>();
    sounds.clips.data = Assets({Clip("Flush")});
    sounds.Play();
    world.StepSeconds(0.2f);
    sounds.Pause();
    // Stop follows a Pause directly and must still be recorded, although the sound is already
    // held.
    sounds.Stop();
    EXPECT_EQ(Played(), (Names{"Flush"}));
    EXPECT_EQ(Count(Kind::Pause), 1);
    EXPECT_EQ(Count(Kind::Stop), 1);
}

TEST_F(EventSounds, AudioAutoResumeGoesOnWhereTheSoundWasCut) {
    SceneObject& radio = Toy("Radio", {}, "Song");
    radio.AddComponent<AudioAutoResume>();
    AudioSource& source = SourceOf(radio);
    source.Play();
    world.StepSeconds(0.5f);
    // Deactivation cuts the song at about 0.5 s, the position that has to survive until the next
    // Play.
    radio.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    radio.SetActive(true);
    // Without the resume component's work this Play would be expected to start at 0. The tolerance
    // of 0.03 s leaves room for whole frames.
    source.Play();
    EXPECT_NEAR(source.GetTime(), 0.5f, 0.03f);
    // A further 0.2 s must bring the position to about 0.7 s, showing that the song runs on and
    // was not just placed there.
    world.StepSeconds(0.2f);
    EXPECT_NEAR(source.GetTime(), 0.7f, 0.03f);
}

TEST_F(EventSounds, EveryComponentsSoundStopsWithItsObject) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> start;  // adds the component and makes it play
    };
    const Case cases[] = {
        {"AudioPlay", [](SceneObject& o) { o.AddComponent<AudioPlay>().Play(); }},
        {"AudioPlaySimple", [](SceneObject& o) { o.AddComponent<AudioPlaySimple>().OnTouchDown(); }},
        {"AudioPlaySwitch", [](SceneObject& o) { o.AddComponent<AudioPlaySwitch>().ChangeState(true); }},
        {"AudioPlayTwo", [this](SceneObject& o) {
             auto& two = o.AddComponent<AudioPlayTwo>();
             two.clipOn = Clip("Loop");
             two.Play(true);
         }},
        {"AudioPlayOnActive", [](SceneObject& o) {
             // This component plays on activation, so it is added while the object is off and
             // started by switching the object on.
             o.SetActive(false);
             o.AddComponent<AudioPlayOnActive>();
             o.SetActive(true);
         }},
        {"AudioPlayInterval", [](SceneObject& o) { o.AddComponent<AudioPlayInterval>().Play(); }},
        {"AudioPlayAnimation", [](SceneObject& o) { o.AddComponent<AudioPlayAnimation>().Play(); }},
        {"AudioPlayTunnel", [](SceneObject& o) { o.AddComponent<AudioPlayTunnel>().OnTunnelChange(true, nullptr); }},
    };
    for (const Case& c : cases) {
        // The toy bears the component's name, which is what the source of the recorded Stop event
        // is compared with below.
        SceneObject& toy = Toy(c.name, {}, "Loop", true);
        c.start(toy);
        world.Step();
        // The sound must really be running here, or the check after the switch-off would pass
        // without proving anything. The assertion therefore ends the test.
        ASSERT_TRUE(SourceOf(toy).IsPlaying()) << c.name;
        toy.SetActive(false);
        EXPECT_FALSE(SourceOf(toy).IsPlaying()) << c.name;
        EXPECT_EQ(Record().Events().back().kind, Kind::Stop) << c.name;
        EXPECT_EQ(Record().Events().back().source, c.name) << c.name;
        // Taken after the switch-off, so a loop or delayed play that is still pending would raise
        // the count during the 1.5 s that follow.
        const int plays = Count(Kind::Play);
        world.StepSeconds(1.5f);
        EXPECT_EQ(Count(Kind::Play), plays) << c.name << ": nothing plays on while it is off";
        world.Destroy(toy);
        world.Step();
    }
}

}  // namespace
}  // namespace Orvel::Core::testing
