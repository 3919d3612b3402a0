// The sound components pan a sound gently by where its object is on the screen.
#include "core/audio/AudioPlaySimple.h"
#include "core/audio/SourcePlayback.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "tests/core/audio/SoundComponentFixture.h"

namespace Orvel::Core::testing {
namespace {

using SoundPan = SoundTest;

TEST_F(SoundPan, AToyIsHeardTowardsItsSideOfTheScreenAtMostThirtyPercent) {
    struct Case {
        float x;    // world x; the screen spans -10.24 .. 10.24
        float pan;
    };
    const Case cases[] = {{-10.24f, -0.3f}, {-5.12f, -0.15f}, {0, 0}, {5.12f, 0.15f}, {10.2f, 0.2988f}};
    for (const Case& c : cases) {
        SceneObject& toy = Toy("Toy", {c.x, 0, 0}, "Squeak");
        toy.AddComponent<AudioPlaySimple>();
        // The box reaches 0.5 to each side, so a touch 0.4 nearer the centre still hits it and
        // stays on the screen even for the toy at -10.24. It also shows that the pan follows the
        // object and not the finger: the toy at 0 is touched at -0.4 and must still give 0.
        Tap({c.x + (c.x < 0 ? 0.4f : -0.4f), 0});
        const AudioEvent* play = Record().Last(Kind::Play);
        ASSERT_NE(play, nullptr) << c.x;
        EXPECT_NEAR(play->pan, c.pan, 1e-3f) << c.x;
        world.Destroy(toy);
        world.Step();
        Record().Clear();
    }
    // Beyond the screen's edge it stays at the most.
    EXPECT_NEAR(ScreenPan({-40, 0, 0}), -kMaxScreenPan, 1e-6f);
    // Without the limit the pan would be 40 / 10.24 * 0.3, about 1.17.
    EXPECT_NEAR(ScreenPan({40, 0, 0}), kMaxScreenPan, 1e-6f);
}

TEST_F(SoundPan, WithoutACameraSoundsStayCentred) {
    SceneObject& toy = Toy("Toy", {-9, 0, 0}, "Squeak");
    PlaySource(SourceOf(toy));
    // At x -9 the pan is about -9 / 10.24 * 0.3 = -0.26. It is worked out anew at each PlaySource,
    // so the second call shows the missing camera although the source was panned before.
    EXPECT_LT(Record().Last(Kind::Play)->pan, -0.2f);
    camera->GetObject().SetActive(false);
    PlaySource(SourceOf(toy));
    EXPECT_EQ(Record().Last(Kind::Play)->pan, 0.0f);
}

TEST_F(SoundPan, AToyTouchedAtTheLeftEdgeIsLouderOnTheLeft) {
    auto backend = LoopbackAudioBackend::Open();
    ASSERT_TRUE(backend);
    // The engine takes over the backend below and leaves the unique_ptr empty, so the plain
    // pointer must be fetched first.
    LoopbackAudioBackend* loopback = backend.get();
    world.GetModule<AudioEngine>().UseBackend(std::move(backend));
    SceneObject& toy = Toy("Duck", {-9.5f, 0, 0}, "Quack", true);
    toy.AddComponent<AudioPlaySimple>();
    Down({-9.5f, 0});
    Up();
    world.StepSeconds(0.05f);
    // The first 0.05 s are dropped, so the levels are measured on the steady tone without its
    // start.
    loopback->ClearCaptured();
    world.StepSeconds(0.3f);
    const float left = Orvel::Testing::Rms(loopback->CapturedChannel(0));
    const float right = Orvel::Testing::Rms(loopback->CapturedChannel(1));
    EXPECT_GT(left, 0.01f);
    EXPECT_GT(left, right * 1.2f);
    EXPECT_GT(right, left * 0.2f) << "gently: the other side still hears it";
}

}  // namespace
}  // namespace Orvel::Core::testing
