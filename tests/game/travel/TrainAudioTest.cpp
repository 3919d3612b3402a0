/*
 * Checks how TrainAudio turns a train's events into engine sound. Speed reports set the engine's
 * parameter and start it or fade it out through the volume of its bus; tunnel events from the
 * TravelManager switch a second parameter. Cases mostly invoke those events directly, so no rail
 * is needed, then step time and read the emitter, the bus volume or the notes the AudioEngine
 * recorded. The sound switch and the leaving flag are set through static calls. The last case
 * builds a second TrainAudio that has to find its train by itself.
 */
#include <gtest/gtest.h>

#include "game/travel/CameraFocusSystem.h"
#include "game/travel/DestinationManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "game/travel/RailMachine.h"
#include "game/travel/TrainAudio.h"
#include "game/travel/TravelManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventBank.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Game {
namespace {

// The train's engine sound with the content's engine event on "bus:/train", following the side
// train's reports; the travel manager for the tunnel calls.
class TrainAudioTest : public ::testing::Test {
protected:
    TrainAudioTest() {
        // Set before the emitter is given its event, which comes from the project's content
        // folder.
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.AddComponent<Camera>();
        auto focusObject = world.CreateDetached("CameraFocus");
        auto& focus = focusObject->AddComponent<CameraFocusSystem>();
        focus.virtualCamera = &cameraObject.AddComponent<CameraRig>();
        world.Attach(std::move(focusObject));
        travel = &world.CreateObject("TravelManager").AddComponent<TravelManager>();
        machine = &world.CreateObject("Machine").AddComponent<RailMachine>();
        // The train, emitter, range and bus are all filled in before the object is attached.
        auto object = world.CreateDetached("TrainAudio");
        engine = &object->CreateChild("Engine").AddComponent<SoundEventEmitter>();
        engine->SetEvent("TrainEngine");
        audio = &object->AddComponent<TrainAudio>();
        audio->trainSide = machine;
        audio->engine = engine;
        audio->engineRPMRange = {0.2f, 0.8f};
        audio->engineRPMParam = "rpm";
        audio->busPath = "bus:/train";
        world.Attach(std::move(object));
        world.Step();
    }
    void Speed(float share) { machine->onTravelSpeedUpdate.Invoke(share); }
    float Bus() { return world.GetModule<SoundEventBank>().BusVolume("bus:/train"); }
    // The caller must check the result for null before reading it, as the cases below do with an
    // assert.
    const SoundEventNote* Last(SoundEventNoteKind kind, const char* name) {
        return world.GetModule<AudioEngine>().Record()->LastNote(kind, name);
    }

    TestWorld world;
    TravelManager* travel = nullptr;
    RailMachine* machine = nullptr;
    SoundEventEmitter* engine = nullptr;
    TrainAudio* audio = nullptr;
};

// The share is mapped onto the range 0.2 to 0.8: 0.25 gives 0.2 + 0.25 * 0.6 = 0.35. A share of 2
// is held at the top, 0.8, rather than running on to 1.4.
TEST_F(TrainAudioTest, TheEngineParameterFollowsTheSpeedAcrossItsRange) {
    struct Case {
        float share, rpm;
    };
    for (const Case c : {Case{0.25f, 0.35f}, Case{1.0f, 0.8f}, Case{0.5f, 0.5f}, Case{2.0f, 0.8f}}) {
        Speed(c.share);
        const SoundEventNote* note = Last(SoundEventNoteKind::Parameter, "rpm");
        ASSERT_NE(note, nullptr);
        EXPECT_NEAR(note->value, c.rpm, 1e-5f) << c.share;
        EXPECT_NEAR(engine->GetParameter("rpm"), c.rpm, 1e-5f);
    }
    EXPECT_TRUE(engine->IsPlaying());
}

// A fade lasts about a second, so the bus is full after 1.1 seconds and somewhere in the middle
// 0.5 seconds into the fade-out. The engine keeps playing until the bus is silent; stopping it at
// once would cut the sound off.
TEST_F(TrainAudioTest, StartsWithAFadeInAndAZeroSpeedFadesItOutAndStopsIt) {
    Speed(0.5f);
    EXPECT_TRUE(engine->IsPlaying());
    world.Step();
    EXPECT_LT(Bus(), 0.1f) << "fading in";
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Bus(), 1);
    Speed(0);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_GT(Bus(), 0.2f);
    EXPECT_LT(Bus(), 0.8f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Bus(), 0);
    EXPECT_FALSE(engine->IsPlaying());
    Speed(0.3f);
    EXPECT_TRUE(engine->IsPlaying()) << "a speed above 0 while silent starts it again";
}

TEST_F(TrainAudioTest, ANewerFadeCancelsTheOneUnderWay) {
    Speed(1);
    world.StepSeconds(0.4f);
    Speed(0);  // the fade-in is not over yet
    float last = Bus();
    // The loop runs well past the end of both fades. If the fade-in were still writing, the bus
    // would rise in some frame and the assert would name it.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        ASSERT_LE(Bus(), last + 1e-6f) << "frame " << frame << ": only the fade-out writes the bus";
        last = Bus();
    }
    EXPECT_FLOAT_EQ(Bus(), 0);
    EXPECT_FALSE(engine->IsPlaying());
}

// The sound goes off 0.3 seconds into the fade-in, so a fade is pending when the bus must stay at
// 0. Speed reports while it is off must not start the engine. Once it is on again the bus is back
// at 1 after one step, without a fade.
TEST_F(TrainAudioTest, WithTheSoundOffTheEngineNeverStartsAndASwitchOffHoldsThroughAFade) {
    Speed(1);
    world.StepSeconds(0.3f);
    Audio::SetMasterVolume(0);  // the sound switch
    world.StepSeconds(1.5f);
    EXPECT_FALSE(audio->isSoundOn());
    EXPECT_FLOAT_EQ(Bus(), 0) << "the fade under way does not write the bus back up";
    EXPECT_FALSE(engine->IsPlaying());
    Speed(1);
    world.Step();
    EXPECT_FALSE(engine->IsPlaying()) << "never started while off";
    Audio::SetMasterVolume(1);
    // One step lets the audio component notice the changed master volume.
    world.Step();
    EXPECT_TRUE(audio->isSoundOn());
    EXPECT_FLOAT_EQ(Bus(), 1);
    Speed(1);
    EXPECT_TRUE(engine->IsPlaying());
}

// The variant is an engine parameter that is 0 outside and 1 inside. The recorded note also
// carries the low-pass value, which shows that the parameter changes the sound itself.
TEST_F(TrainAudioTest, TheTunnelVariantHoldsBetweenTheTunnelsEnterAndLeave) {
    Speed(1);
    EXPECT_EQ(engine->GetParameter("tunnel"), 0);
    travel->onTunnelEnter.Invoke();
    EXPECT_EQ(engine->GetParameter("tunnel"), 1);
    const SoundEventNote* note = Last(SoundEventNoteKind::Parameter, "tunnel");
    ASSERT_NE(note, nullptr);
    EXPECT_LT(note->lowPass, 0.5f) << "the highs go in the tunnel";
    travel->onTunnelLeave.Invoke();
    EXPECT_EQ(engine->GetParameter("tunnel"), 0);
}

TEST_F(TrainAudioTest, TheTrainStoppingAtAPlaceFadesTheEngineButNotOnItsWayOut) {
    // Leaving comes first, where the engine plays on through the stop; arriving then fades it out.
    // This order also ends with the static flag at false.
    for (bool leaving : {true, false}) {
        Speed(1);
        world.StepSeconds(1.1f);
        DestinationManager::SetIsLeavingDestination(leaving);
        // The machine was never started, which does not matter here: StopTravel tells its
        // listeners anyway.
        machine->StopTravel(false);
        world.StepSeconds(1.1f);
        EXPECT_EQ(engine->IsPlaying(), leaving) << (leaving ? "leaving" : "arrived");
    }
}

}  // namespace
}  // namespace Orvel::Game

namespace Orvel::Game {
namespace {

// The engine sound lives where it is never switched off; the side train's scene may come later.
TEST_F(TrainAudioTest, WithoutItsTrainSetItListensToTheRailMachineWhenThatComes) {
    // The fixture's machine has to go first, or the new audio could find it straight away.
    world.Destroy(machine->GetObject());  // no side train yet
    world.Step(2);
    auto object = world.CreateDetached("LaterAudio");
    auto& later = object->AddComponent<TrainAudio>();
    auto& sound = object->CreateChild("Engine").AddComponent<SoundEventEmitter>();
    sound.SetEvent("TrainEngine");
    later.engine = &sound;
    later.engineRPMParam = "rpm";
    // With a range of 0 to 1 the parameter equals the share, so 0.5 is expected below.
    later.engineRPMRange = {0, 1};
    world.Attach(std::move(object));
    world.Step(3);
    // Created some frames after the audio was attached, so one search at its start would not be
    // enough to find this machine.
    auto& second = world.CreateObject("SideTrain").AddComponent<RailMachine>();
    world.Step(2);
    second.onTravelSpeedUpdate.Invoke(0.5f);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_NEAR(sound.GetParameter("rpm"), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Orvel::Game
