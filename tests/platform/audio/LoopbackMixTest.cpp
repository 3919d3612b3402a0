/*
 * Plays clips through AudioSource components into a loopback backend and checks the captured
 * samples for pitch, level, looping, stopping and pausing. The fixture hands the backend to the
 * world's AudioEngine and keeps a raw pointer to read from. Rendered clears the capture, steps the
 * world and returns just that span, so a test that changes something renders a short span to let
 * the old sound settle and then measures the next one. The last test opens the device or silent
 * output instead and checks only that a source plays.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/testing/TestWorld.h"
#include "tests/platform/audio/AudioTestClips.h"

namespace Orvel {
namespace {

using Testing::Peak;
using Testing::Rms;
using Testing::ZeroCrossings;

// A world whose mix is rendered into memory by the real mixer.
class LoopbackMix : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = LoopbackAudioBackend::Open();
        ASSERT_TRUE(backend);
        // Taken before the move, which leaves the local pointer empty. It stays usable only while
        // the engine keeps this backend.
        loopback = backend.get();
        world.GetModule<AudioEngine>().UseBackend(std::move(backend));
    }
    AudioSource& MakeSource(const char* name, std::shared_ptr<const AudioClip> clip) {
        auto& source = world.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    // The left channel of what the last frames rendered.
    std::vector<float> Rendered(float seconds) {
        loopback->ClearCaptured();
        world.StepSeconds(seconds);
        return loopback->CapturedChannel(0);
    }

    TestWorld world;
    LoopbackAudioBackend* loopback = nullptr;
};

TEST_F(LoopbackMix, APlayedToneSoundsAtItsPitch) {
    struct Case {
        float pitch;
        float expectedCrossingsPerSecond;  // twice the heard frequency
    };
    // A 440 Hz tone crosses zero twice a period, 880 times a second; at pitch 0.5 it is heard at
    // 220 Hz and crosses 440 times.
    const Case cases[] = {{1.0f, 880.0f}, {2.0f, 1760.0f}, {0.5f, 440.0f}};
    auto clip = Testing::SineClip("A440", 440, 4.0f);
    for (const auto& c : cases) {
        auto& source = MakeSource("Tone", clip);
        source.SetPitch(c.pitch);
        source.Play();
        std::vector<float> samples = Rendered(0.5f);
        // Worked out from the samples captured rather than the 0.5 s asked for, so the rate holds
        // even if the rendered span differs a little.
        float seconds = static_cast<float>(samples.size()) / static_cast<float>(loopback->SampleRate());
        EXPECT_GT(Peak(samples), 0.1f) << "pitch " << c.pitch;
        EXPECT_NEAR(ZeroCrossings(samples) / seconds, c.expectedCrossingsPerSecond, c.expectedCrossingsPerSecond * 0.03f)
            << "pitch " << c.pitch;
        source.Stop();
        // Lets the stopped tone run out, so that it does not add crossings to the next case.
        Rendered(0.05f);
    }
}

TEST_F(LoopbackMix, NothingPlayingIsSilence) {
    // Play is never called: a source that merely has a clip must add nothing to the mix.
    MakeSource("Idle", Testing::SineClip("A440", 440, 1.0f));
    EXPECT_EQ(Peak(Rendered(0.2f)), 0.0f);
}

TEST_F(LoopbackMix, MasterVolumeZeroSilencesEverySource) {
    auto clip = Testing::SineClip("A440", 440, 2.0f);
    MakeSource("One", clip).Play();
    MakeSource("Two", Testing::SineClip("E660", 660, 2.0f)).Play();
    // Shows that both sources can be heard first; otherwise the silence below would prove nothing.
    EXPECT_GT(Peak(Rendered(0.2f)), 0.1f);
    Audio::SetMasterVolume(0);
    Rendered(0.05f);  // the mixer ramps gain changes over a few milliseconds
    EXPECT_EQ(Peak(Rendered(0.3f)), 0.0f);
    Audio::SetMasterVolume(1);
    Rendered(0.05f);
    // About 0.8 s of the 2 s clips has passed by now, so the sources are still running and need no
    // new Play.
    EXPECT_GT(Peak(Rendered(0.2f)), 0.1f);
}

TEST_F(LoopbackMix, SourceVolumeScalesTheSignal) {
    auto& source = MakeSource("Tone", Testing::SineClip("A440", 440, 2.0f));
    source.SetLoop(true);
    source.Play();
    Rendered(0.05f);
    float full = Rms(Rendered(0.2f));
    source.SetVolume(0.5f);
    Rendered(0.05f);
    float half = Rms(Rendered(0.2f));
    // A ratio of two levels from the same mixer, so any fixed gain in the mix cancels out.
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
}

TEST_F(LoopbackMix, ASoundEndsWithItsClipAndALoopGoesOnUntilSwitchedOff) {
    auto clip = Testing::SineClip("Short", 440, 0.25f);
    auto& once = MakeSource("Once", clip);
    once.Play();
    EXPECT_GT(Peak(Rendered(0.2f)), 0.1f);
    // Together with the 0.2 s above this passes the end of the 0.25 s clip.
    Rendered(0.1f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(Peak(Rendered(0.1f)), 0.0f);

    auto& looping = MakeSource("Loop", clip);
    looping.SetLoop(true);
    looping.Play();
    EXPECT_GT(Peak(Rendered(1.0f)), 0.1f);
    // The peak over the whole second would pass on the first run through the clip alone; still
    // playing after four clip lengths is what shows the loop.
    EXPECT_TRUE(looping.IsPlaying());
    looping.SetLoop(false);
    // Switching the loop off lets the current pass finish, which takes at most 0.25 s.
    Rendered(0.3f);
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_EQ(Peak(Rendered(0.1f)), 0.0f);
}

TEST_F(LoopbackMix, StoppingAndDeactivatingSilence) {
    auto clip = Testing::SineClip("A440", 440, 2.0f);
    auto& stopped = MakeSource("Stopped", clip);
    stopped.Play();
    Rendered(0.1f);
    // Only 0.1 s of the 2 s clip has played, so the silence comes from Stop and not from the
    // clip's end.
    stopped.Stop();
    Rendered(0.02f);
    EXPECT_EQ(Peak(Rendered(0.1f)), 0.0f);

    auto& source = MakeSource("Hidden", clip);
    source.Play();
    EXPECT_GT(Peak(Rendered(0.1f)), 0.1f);
    source.GetObject().SetActive(false);
    Rendered(0.02f);
    EXPECT_EQ(Peak(Rendered(0.1f)), 0.0f);
}

TEST_F(LoopbackMix, PauseAndTimeFollowTheMix) {
    auto& source = MakeSource("Tone", Testing::SineClip("A440", 440, 2.0f));
    source.Play();
    Rendered(0.5f);
    EXPECT_NEAR(source.GetTime(), 0.5f, 0.03f);
    source.Pause();
    Rendered(0.02f);
    EXPECT_EQ(Peak(Rendered(0.2f)), 0.0f);
    // The later check starts from the time really held, not from 0.5, so the tolerance of the
    // first check does not add to the second.
    float held = source.GetTime();
    source.UnPause();
    Rendered(0.25f);
    EXPECT_NEAR(source.GetTime(), held + 0.25f, 0.03f);
}

TEST(DeviceAudio, WithoutADeviceTheAppRunsSilently) {
    // On a machine with sound this opens the device; without, it falls back. Either way sounds play.
    TestWorld world;
    auto& engine = world.GetModule<AudioEngine>();
    engine.UseBackend(OpenDeviceOrSilent());
    auto& source = world.CreateObject("Tone").AddComponent<AudioSource>();
    source.SetClip(Testing::SineClip("A440", 440, 0.1f));
    // Keeps the test quiet on a machine with sound; a source at volume 0 must still count as
    // playing.
    source.SetVolume(0);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(std::string(engine.Backend().Name()) == "device" || std::string(engine.Backend().Name()) == "silent");
}

}  // namespace
}  // namespace Orvel
