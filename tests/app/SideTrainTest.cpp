/*
 * Drives the fixture's train into the market and checks it first by numbers, then by picture. The
 * first test compares the engine and its carriages with the rail and the stop, waits for the
 * engine sound to fade, then sends the train out to the edge of the market's area. The second
 * seats six figures, brings the train to the same stop and compares a drawn frame with a stored
 * reference image.
 */
#include <gtest/gtest.h>

#include "game/travel/DestinationManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/render/Image.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/testing/ImageCompare.h"
#include "tests/app/SideTrainFixture.h"

namespace Orvel::App {
namespace {

using Testing::SideTrainTest;

TEST_F(SideTrainTest, RunsInOnTheMarketsRailStopsAtTheStopAndLeavesOffTheRailsEnd) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
    ASSERT_TRUE(Arrive());
    const Vec3 stop = market->GetTrainStop();
    EXPECT_NEAR(machine->GetPosition().x, stop.x, 0.35f);
    EXPECT_NEAR(machine->GetPosition().y, stop.y + machine->offset, 1e-3f) << "riding the rail";
    EXPECT_FALSE(machine->isTraveling());
    // Each carriage rides its offset behind the part before it, on the rail.
    Vec2 front = machine->visualRoot->Position().xy();
    // Each offset is measured from the part directly ahead, not from the engine, which is why
    // front moves along with the loop. With the engine at x 10 and offsets of 3 and 4, the
    // carriages belong at x 7 and x 3.
    for (const auto& v : machine->visualChildren) {
        const Vec2 at = v.obj->Position().xy();
        EXPECT_NEAR(front.x - at.x, v.offset, 1e-3f) << v.obj->Owner().Name();
        EXPECT_NEAR(at.y, stop.y + machine->offset, 1e-3f);
        front = at;
    }
    // The engine sound ran with the speed and faded out at the stop.
    const AudioRecord& record = *world.GetModule<AudioEngine>().Record();
    const SoundEventNote* rpm = record.LastNote(SoundEventNoteKind::Parameter, "rpm");
    ASSERT_NE(rpm, nullptr) << "the engine followed the speed";
    ASSERT_NE(engine, nullptr);
    world.StepSeconds(2);
    EXPECT_FALSE(engine->IsPlaying()) << "faded out at the stop";

    Game::DestinationManager::SetIsLeavingDestination(true);
    bool left = false;
    const Bounds area = market->GetAreaBounds();
    // The run out ends at the right edge of the area, its centre plus its extent. With a centre of
    // 10 and an extent of 20 that is x 30, and the train must then be beyond x 29.
    out->Begin(0, 0, area.center.x + area.extents.x, nullptr, [&] { left = true; });
    // The cap of 1200 steps turns a train that never gets out into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 60 * 20 && !left; ++i) world.Step();
    ASSERT_TRUE(left) << "ran off the end of the rail";
    EXPECT_GT(machine->GetPosition().x, area.center.x + area.extents.x - 1);
    EXPECT_TRUE(engine->IsPlaying()) << "on its way out the engine keeps running";
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    // The last carriages hang beyond the rail's start while the train runs in, out of view.
    EXPECT_EQ(world.log.Count(LogLevel::Warning), world.log.Count(LogLevel::Warning, "Failed to find child position!"));
    EXPECT_LE(world.log.Count(LogLevel::Warning), 2);
}

class SideTrainPicture : public SideTrainTest {
protected:
    // Passing true makes the fixture open the display, rather than only name the render layers,
    // before it loads the scenes.
    SideTrainPicture() : SideTrainTest(true) {}
};

TEST_F(SideTrainPicture, TheTrainWithItsCrewAtTheMarketsStop) {
    ASSERT_TRUE(loaded);
    // The figures are seated before the run in, so they ride to the stop with the train.
    for (const char* kind : {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"}) ASSERT_NE(Seat(kind), nullptr) << kind;
    ASSERT_TRUE(Arrive());
    world.StepSeconds(1);
    Renderer& renderer = world.GetModule<Renderer>();
    renderer.SetBackend(std::make_unique<SoftwareRenderBackend>(1024, 384));
    // Close on the train: the view's rig stands aside.
    Camera* camera = Camera::Main();
    camera->GetObject().GetComponent<CameraRig>()->SetEnabled(false);
    camera->orthographicSize = 2.4f;
    camera->GetTransform().SetPosition({-1.5f, 7.7f, -10});
    world.Step();
    Image frame;
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    // In a frame of 1024 by 384, or 393,216 pixels, a fraction of 0.002 is about 786 pixels.
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/side_train_at_stop.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
