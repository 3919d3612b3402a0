// Sound events through the record: parameters moving pitch, volume and low-pass through their
// curves, bus volumes set and faded, stops, and the one warning an unknown name gets.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

// An event with round numbers: rpm drives pitch 0.5..2 and volume 0.2..1 (with a knee at 0.5),
// tunnel takes the high frequencies down to a tenth.
constexpr const char* kEngineText = R"({
  "clip": "Hum", "loop": true, "bus": "bus:/vehicles/engine", "volume": 0.5,
  "parameters": [ { "name": "rpm", "min": 0, "max": 1 }, { "name": "tunnel", "min": 0, "max": 1 } ],
  "curves": [ { "parameter": "rpm", "property": "pitch", "keys": [[0, 0.5], [1, 2]] },
              { "parameter": "rpm", "property": "volume", "keys": [[0, 0.2], [0.5, 0.6], [1, 1]] },
              { "parameter": "tunnel", "property": "lowPass", "keys": [[0, 1], [1, 0.1]] } ] })";

// A world holding the content's events and the 'Engine' event from the text above. Tests act
// through emitters and the bank, then read the outcome from the engine's record, which keeps notes
// about events beside the plays and stops of voices.
class SoundEvents : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        world.GetModule<AssetCatalogue>().Add<AudioClip>("Hum", Testing::SineClip("Hum", 110, 2.0f));
        // Comes last because the text names the clip 'Hum', which has to be in the catalogue for
        // the event to be accepted.
        ASSERT_TRUE(bank().AddFromText(kEngineText, "Engine"));
    }
    SoundEventBank& bank() { return world.GetModule<SoundEventBank>(); }
    // Dereferenced unchecked, so the engine must have a backend that keeps a record; the outputs
    // that the app opens return null here.
    AudioRecord& record() { return *world.GetModule<AudioEngine>().Record(); }
    SoundEventEmitter& MakeEmitter(const char* name, const char* event = "Engine") {
        auto& emitter = world.CreateObject(name).AddComponent<SoundEventEmitter>();
        emitter.SetEvent(event);
        return emitter;
    }

    TestWorld world;
};

TEST_F(SoundEvents, ParametersDrivePitchVolumeAndLowPassThroughTheCurves) {
    struct Case {
        float rpm, tunnel;
        float pitch, volume, lowPass;  // volume includes the event's 0.5
    };
    // For rpm 0.25 the pitch is 0.5 + 0.25 * 1.5 = 0.875. The volume lies halfway between the keys
    // 0.2 and 0.6, so 0.4, and the event's 0.5 makes it 0.2. A tunnel of 0.5 gives a low-pass
    // halfway between 1 and 0.1, so 0.55.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, 0.1f, 1.0f},      {0.25f, 0.0f, 0.875f, 0.2f, 1.0f}, {0.75f, 0.5f, 1.625f, 0.4f, 0.55f},
        {1.0f, 1.0f, 2.0f, 0.5f, 0.1f},      {3.0f, 2.0f, 2.0f, 0.5f, 0.1f},    // clamped to the ranges
        {-1.0f, -4.0f, 0.5f, 0.1f, 1.0f},
    };
    auto& emitter = MakeEmitter("Train");
    emitter.Play();
    for (const Case& c : cases) {
        const std::string label = "rpm " + std::to_string(c.rpm) + " tunnel " + std::to_string(c.tunnel);
        // From a value other than the case's, so that each setting is a change and is noted.
        emitter.SetParameter("rpm", 0.9f);
        emitter.SetParameter("tunnel", 0.9f);
        emitter.SetParameter("rpm", c.rpm);
        // Set last on purpose: the latest parameter note is then the tunnel's, and its pitch,
        // volume and low-pass are those with both values in place.
        emitter.SetParameter("tunnel", c.tunnel);
        const SoundEventNote* note = record().LastNote(SoundEventNoteKind::Parameter);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->name, "tunnel");
        EXPECT_EQ(note->event, "Engine");
        EXPECT_EQ(note->emitter, "Train");
        // The note holds the clamped value, not the one asked for: a tunnel of 2 is noted as 1.
        EXPECT_FLOAT_EQ(note->value, std::clamp(c.tunnel, 0.0f, 1.0f)) << label;
        EXPECT_FLOAT_EQ(note->pitch, c.pitch) << label;
        EXPECT_FLOAT_EQ(note->volume, c.volume) << label;
        EXPECT_FLOAT_EQ(note->lowPass, c.lowPass) << label;
        EXPECT_FLOAT_EQ(emitter.GetParameter("rpm"), std::clamp(c.rpm, 0.0f, 1.0f)) << label;
        // What the voice was given: a fresh play records the voice's settings.
        emitter.Stop();
        emitter.Play();
        const AudioEvent* play = record().Last(AudioEventKind::Play);
        ASSERT_NE(play, nullptr);
        // The parameters are not set again after Stop, so matching numbers also show that an
        // emitter keeps them from one play to the next.
        EXPECT_FLOAT_EQ(play->pitch, c.pitch) << label;
        EXPECT_FLOAT_EQ(play->volume, c.volume) << label;
        EXPECT_EQ(play->clip, "Hum");
        EXPECT_TRUE(play->loop);
    }
}

TEST_F(SoundEvents, ASettingThatChangesNothingIsNotNoted) {
    auto& emitter = MakeEmitter("Train");
    emitter.Play();
    emitter.SetParameter("rpm", 0.5f);
    // The count already includes the change to 0.5. The ten repeats add nothing, and 7, clamped to
    // 1, is the one further change.
    const int notes = record().CountNotes(SoundEventNoteKind::Parameter, "rpm");
    for (int i = 0; i < 10; ++i) emitter.SetParameter("rpm", 0.5f);
    emitter.SetParameter("rpm", 7.0f);
    emitter.SetParameter("rpm", 8.0f);  // both clamp to 1: one change
    EXPECT_EQ(record().CountNotes(SoundEventNoteKind::Parameter, "rpm"), notes + 1);
}

TEST_F(SoundEvents, PlayStopAndIsPlayingShowOnTheRecord) {
    auto& emitter = MakeEmitter("Train");
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Play();
    EXPECT_TRUE(emitter.IsPlaying());
    world.Step(10);
    EXPECT_TRUE(emitter.IsPlaying()) << "the event loops";
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Stop();  // a second stop is no stop
    // The start and stop notes belong to the event, the play and stop counts to the voice under
    // it; the two sides must agree.
    EXPECT_EQ(record().CountNotes(SoundEventNoteKind::Start, "Engine"), 1);
    EXPECT_EQ(record().CountNotes(SoundEventNoteKind::Stop, "Engine"), 1);
    EXPECT_EQ(record().Plays("Hum"), 1);
    EXPECT_EQ(record().Count(AudioEventKind::Stop, "Hum"), 1);

    emitter.Play();
    emitter.GetObject().SetActive(false);
    EXPECT_FALSE(emitter.IsPlaying()) << "deactivating the object stops its event";
    // One from the first Stop that took effect and one from the deactivation.
    EXPECT_EQ(record().CountNotes(SoundEventNoteKind::Stop, "Engine"), 2);
}

TEST_F(SoundEvents, UnknownEventBusAndParameterEachWarnOnce) {
    struct Case {
        const char* what;
        std::function<void(SoundEventEmitter&)> use;
        const char* warning;
    };
    // Each use runs five times. The bus case makes two different calls on the same unknown path,
    // so its ten calls must share a single warning.
    const Case cases[] = {
        {"event", [](SoundEventEmitter& e) { e.SetEvent("Whistle"); e.Play(); }, "no event 'Whistle'"},
        {"bus",
         [this](SoundEventEmitter&) {
             bank().FadeBus("bus:/boats", 0, 1);
             bank().SetBusVolume("bus:/boats", 1);
         },
         "no bus 'bus:/boats'"},
        {"parameter", [](SoundEventEmitter& e) { e.SetParameter("speed", 0.5f); }, "has no parameter 'speed'"},
    };
    for (const Case& c : cases) {
        auto& emitter = MakeEmitter(c.what);
        for (int i = 0; i < 5; ++i) {
            c.use(emitter);
            // A frame passes between the uses, so a warning limited to once a frame would still
            // fail the count.
            world.Step();
        }
        EXPECT_EQ(world.log.Count(LogLevel::Warning, c.warning), 1) << c.what;
    }
    EXPECT_EQ(world.log.Count(LogLevel::Error, ""), 0);
    // The emitters started out with 'Engine'; no start at all shows that Play after an unknown
    // name does not fall back to the event set before.
    EXPECT_EQ(record().CountNotes(SoundEventNoteKind::Start), 0);
}

TEST_F(SoundEvents, AValueThatIsNotFiniteIsRefusedWithOneWarning) {
    auto& emitter = MakeEmitter("Train");
    emitter.SetParameter("rpm", 0.25f);
    // Infinity is refused like NaN and not clamped to the end of the range as 7 would be. The
    // value set before stays, and the three refusals share one warning.
    for (float bad : {NAN, INFINITY, -INFINITY}) EXPECT_FALSE(emitter.SetParameter("rpm", bad));
    EXPECT_FLOAT_EQ(emitter.GetParameter("rpm"), 0.25f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "not finite"), 1);
}

class SoundBusFades : public SoundEvents {
protected:
    float Bus(const char* path) { return bank().BusVolume(path); }
    float LastNotedBus(const char* path) {
        const SoundEventNote* note = record().LastNote(SoundEventNoteKind::Bus, path);
        // -1 is no volume that these tests set, so a missing note cannot pass for a noted one.
        return note ? note->value : -1.0f;
    }
};

TEST_F(SoundBusFades, AFadeReachesItsVolumeExactlyOnTheFrameItEnds) {
    struct Case {
        float target, seconds;
        int frames;  // at 60 frames a second
    };
    // Frames are seconds times 60: a fade of 0.1 s takes 6.
    const Case cases[] = {{0.25f, 0.5f, 30}, {0.0f, 1.0f, 60}, {0.7f, 0.1f, 6}};
    auto& emitter = MakeEmitter("Train");
    emitter.Play();
    for (const Case& c : cases) {
        // Back to full, so each fade starts from 1 and not from where the last case ended.
        bank().SetBusVolume("bus:/vehicles", 1);
        world.Step();
        bank().FadeBus("bus:/vehicles", c.target, c.seconds);
        // Stops one frame short, where the bus must still be fading and not yet at its target.
        world.Step(c.frames - 1);
        EXPECT_TRUE(bank().IsBusFading("bus:/vehicles")) << c.target;
        EXPECT_NE(Bus("bus:/vehicles"), c.target) << c.target;
        world.Step();
        EXPECT_FALSE(bank().IsBusFading("bus:/vehicles")) << c.target;
        // Compared exactly: the last frame has to land on the target itself, which a sum of small
        // float steps could miss.
        EXPECT_EQ(Bus("bus:/vehicles"), c.target) << c.target;
        EXPECT_EQ(LastNotedBus("bus:/vehicles"), c.target) << c.target;
        // The event sits on a bus under it: its voice takes the parent's volume.
        EXPECT_FLOAT_EQ(emitter.Settings().volume, 0.5f * 0.2f * c.target) << c.target;
    }
}

TEST_F(SoundBusFades, ANewFadeCancelsTheOneUnderWayFromWhereItIs) {
    bank().FadeBus("bus:/vehicles/engine", 0, 1);
    world.Step(30);
    // 30 of 60 frames from 1 down to 0.
    EXPECT_NEAR(Bus("bus:/vehicles/engine"), 0.5f, 1e-4f);
    bank().FadeBus("bus:/vehicles/engine", 1, 0.5f);
    world.Step(15);
    // The new fade runs from 0.5 to 1 in 30 frames, so after 15 it is at 0.75. Had it started
    // again from 1, it would read 1 here.
    EXPECT_NEAR(Bus("bus:/vehicles/engine"), 0.75f, 1e-4f);
    world.Step(15);
    EXPECT_EQ(Bus("bus:/vehicles/engine"), 1.0f);
    // Long enough for the first fade, had it lived on, to have pulled the bus down to 0.
    world.Step(60);
    EXPECT_EQ(Bus("bus:/vehicles/engine"), 1.0f) << "the first fade does not come back";
    // Every noted volume after the second fade began went up.
    float last = 0;
    bool rising = false;
    for (const SoundEventNote& n : record().Notes()) {
        if (n.kind != SoundEventNoteKind::Bus) continue;
        if (rising) {
            EXPECT_GE(n.value, last);
        }
        // The notes fall from near 1 to 0.5 and then climb. The first one above its predecessor
        // marks the second fade, and from there none may drop. The check on last keeps the very
        // first note, compared with the initial 0, from counting as a rise.
        if (n.value > last && last > 0) rising = true;
        last = n.value;
    }
    // Without a rise the check in the loop would never have run.
    EXPECT_TRUE(rising);

    // Setting a volume ends a fade too.
    bank().FadeBus("bus:/vehicles/engine", 0, 1);
    world.Step(6);
    bank().SetBusVolume("bus:/vehicles/engine", 0.3f);
    // The cancelled fade had 54 frames left, so if it were still alive it would have moved the bus
    // off 0.3 by now.
    world.Step(60);
    EXPECT_EQ(Bus("bus:/vehicles/engine"), 0.3f);
    EXPECT_FALSE(bank().IsBusFading("bus:/vehicles/engine"));
}

TEST_F(SoundBusFades, StoppingAnEventWhileItsBusFadesLeavesItStopped) {
    auto& emitter = MakeEmitter("Train");
    emitter.Play();
    bank().FadeBus("bus:/", 0, 1);  // the master: every bus under it
    world.Step(30);
    // The event plays at 0.5 * 0.2 = 0.1, and the master, halfway down, halves it to 0.05.
    EXPECT_NEAR(emitter.Settings().volume, 0.1f * 0.5f, 1e-4f);
    emitter.Stop();
    // The fade has 30 frames left and goes on without the event; each of them changes the volume
    // of a bus above a stopped emitter.
    world.Step(60);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_EQ(record().Plays("Hum"), 1) << "the fade must not start the voice again";
    EXPECT_EQ(Bus("bus:/"), 0.0f);
    EXPECT_EQ(LastNotedBus("bus:/"), 0.0f);
    // Played again on the silent bus, it starts silent; and the bus coming back up brings it up.
    emitter.Play();
    // Read from the play itself, so the voice must begin at 0 and not be turned down a frame
    // later.
    EXPECT_EQ(record().Last(AudioEventKind::Play)->volume, 0.0f);
    bank().FadeBus("bus:/", 1, 0.5f);
    world.Step(30);
    EXPECT_FLOAT_EQ(emitter.Settings().volume, 0.1f);
}

TEST_F(SoundBusFades, AnEmitterDestroyedDuringAFadeIsLeftOut) {
    auto& emitter = MakeEmitter("Train");
    auto& other = MakeEmitter("Other");
    emitter.Play();
    other.Play();
    bank().FadeBus("bus:/vehicles", 0, 0.5f);
    world.Step(5);
    // Destroyed 5 frames into a fade of 30, so the bus still has changes to pass on and must no
    // longer reach this emitter. The reference is dead from here; only the other one is used
    // below.
    world.Destroy(emitter.GetObject());
    world.Step(30);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FLOAT_EQ(other.Settings().volume, 0.0f);
}

TEST(SoundEventContent, TheTrainEngineLoopsOnTheTrainBusWithRpmAndTunnel) {
    TestWorld world;
    world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    auto& emitter = world.CreateObject("Engine").AddComponent<SoundEventEmitter>();
    emitter.SetEvent("TrainEngine");
    ASSERT_NE(emitter.Event(), nullptr);
    EXPECT_TRUE(emitter.Event()->loop);
    EXPECT_EQ(emitter.Event()->bus, "bus:/train");
    ASSERT_NE(emitter.Event()->clip, nullptr);
    EXPECT_GE(emitter.Event()->clip->Length(), 0.5f);
    emitter.Play();
    // An event's pitch must be above 0, so the first comparison holds for any valid event and the
    // later ones do the real work.
    float lastPitch = 0;
    for (float rpm : {0.0f, 0.5f, 1.0f}) {
        emitter.SetParameter("rpm", rpm);
        EXPECT_GT(emitter.Settings().pitch, lastPitch) << "the engine rises with its speed";
        lastPitch = emitter.Settings().pitch;
    }
    // Taken before the tunnel is set, with rpm at 1, so the tunnel alone accounts for the
    // difference.
    const float open = emitter.Settings().lowPass;
    emitter.SetParameter("tunnel", 1);
    EXPECT_LT(emitter.Settings().lowPass, open * 0.5f);
    EXPECT_EQ(world.GetModule<SoundEventBank>().BusVolume("bus:/train"), 1.0f);
    EXPECT_EQ(world.log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Error, ""), 0);
}

TEST(SoundEventWorlds, TwoWorldsHaveTheirOwnEventsBusesAndWarnings) {
    TestWorld a, b;
    for (TestWorld* w : {&a, &b}) {
        // Makes this world the current one until the end of the block; each world is set up and
        // stepped under a scope of its own.
        World::CurrentScope scope(*w);
        w->GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
    }
    {
        World::CurrentScope scope(a);
        // 0.1 s is 6 frames, so the 10 steps below finish the fade.
        a.GetModule<SoundEventBank>().FadeBus("bus:/train", 0, 0.1f);
        a.GetModule<SoundEventBank>().Find("Nothing");
        a.Step(10);
    }
    World::CurrentScope scope(b);
    b.Step(10);
    // Both banks are read while the second world is current, so each must answer from its own
    // state and not from the current world's.
    EXPECT_EQ(a.GetModule<SoundEventBank>().BusVolume("bus:/train"), 0.0f);
    EXPECT_EQ(b.GetModule<SoundEventBank>().BusVolume("bus:/train"), 1.0f);
    // The same name that the first world was already warned about: a list of warned names shared
    // between worlds would swallow this one.
    b.GetModule<SoundEventBank>().Find("Nothing");
    EXPECT_EQ(a.log.Count(LogLevel::Warning, "no event 'Nothing'"), 1);
    EXPECT_EQ(b.log.Count(LogLevel::Warning, "no event 'Nothing'"), 1) << "warned once in each world";
}

}  // namespace
}  // namespace Orvel
