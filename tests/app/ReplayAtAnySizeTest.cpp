/*
 * Carries a drag recorded on the reference screen over to a window of another size and checks that
 * its headless replay ends the same way. The work has two stages joined by a file: a test world
 * plays the converted touches through a recorder that saves them, then RunProgram replays that
 * file in the sandbox and a callback looks at the block. The first world loads no scene, since
 * only the touches matter there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartupScenes.h"
#include "app/Options.h"
#include "app/Program.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Screen.h"
#include "platform/input/RecordedTouchSources.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ViewFraming.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SceneQueries.h"

namespace Orvel::App {
namespace {

// The sides are in pixels. The name goes into both the test's name and the recording's file name,
// so the cases do not overwrite each other's file.
struct WindowSize {
    const char* name;
    int width, height;
};

class ReplayAtAnySize : public testing::TestWithParam<WindowSize> {};

// The drag of the red block onto the table, made by a person in a window of another size: each
// touch goes where the renderer draws the point the original drag touched on the 2048 x 1536
// reference screen (the sandbox's camera stands at the origin). Recorded there, then replayed
// headless, it must put the block on the table all the same.
TEST_P(ReplayAtAnySize, ADragRecordedInAnotherWindowPutsTheBlockOnTheTable) {
    const WindowSize size = GetParam();
    const std::string source = ORVEL_SOURCE_DIR;
    std::string error;
    std::optional<TouchRecording> original =
        TouchRecording::Load(source + "/tests/app/data/drag_block_onto_table.json", &error);
    ASSERT_TRUE(original) << error;

    const ViewFraming reference = ViewFraming::Fit(2048, 1536, {0, 0});
    const ViewFraming window = ViewFraming::Fit(size.width, size.height, {0, 0});
    // Goes from reference pixels to the world point and on to window pixels, turning y over at
    // both ends: a recorded y of 400 is 1536 - 400 = 1136 from the bottom.
    auto onWindow = [&](CanvasPoint p) {
        // Output pixels count y down from the top, screen pixels up from the bottom.
        const Vec2 world = reference.ScreenToWorld({static_cast<float>(p.x), 1536 - static_cast<float>(p.y)});
        const Vec2 out = window.WorldToScreen(world);
        return Vec2{out.x, static_cast<float>(size.height) - out.y};
    };

    const std::string path = ::testing::TempDir() + "orvel-drag-" + size.name + ".json";
    {
        TestWorld world;
        Screen::SetSize(size.width, size.height);
        // The plain references are taken before the pointers are moved away. The objects stay
        // where they are, so the references hold while the world keeps its touch source.
        auto scripted = std::make_unique<ScriptedTouches>(world);
        ScriptedTouches& touches = *scripted;
        auto recorder = std::make_unique<RecordingTouchSource>(std::move(scripted));
        const RecordingTouchSource& recording = *recorder;
        TouchInput::Of(world).SetSource(std::move(recorder));
        int frame = 0;
        for (const TouchRecording::Frame& f : original->frames) {
            // Frames without touches are stepped through empty to keep the timing. If the first
            // entry is frame 2, frames 0 and 1 run first, then its touches are set, and only then
            // does frame 2 run.
            for (; frame < f.frame; ++frame) world.Step();
            for (const TouchRecording::RecordedTouch& t : f.touches) {
                const Vec2 at = onWindow(t.position);
                if (t.phase == TouchPhase::Began) touches.Down(t.fingerId, at);
                else if (t.phase == TouchPhase::Ended) touches.Up(t.fingerId, at);
                else if (t.phase == TouchPhase::Canceled) touches.Cancel(t.fingerId);
                else touches.Move(t.fingerId, at);
            }
            world.Step();
            ++frame;
        }
        // Saved inside this block because the recording belongs to the recorder, which the world
        // owns.
        ASSERT_TRUE(recording.Recording().Save(path, &error)) << error;
    }
    Options options = Testing::QuietOptions();
    options.frames = 150;
    options.scene = kSandboxScene;
    options.contentDir = source + "/content";
    options.replayPath = path;
    // An ASSERT inside the callback leaves only the callback, and a callback that is never called
    // fails nothing. The flag turns both into a failure.
    bool checked = false;
    RunSummary summary = RunProgram(options, [&](World& world) {
        SceneObject* block = Testing::FindInScenes(world, "Toys/RedBlock");
        SceneObject* top = Testing::FindInScenes(world, "Table/Top");
        ASSERT_TRUE(block && top);
        auto* physics = block->GetComponent<Core::PhysicsObject>();
        ASSERT_NE(physics, nullptr);
        const Bounds surface = top->GetComponent<BoxCollider>()->GetBounds();
        const Vec2 bottom = physics->rigidbody()->Position();
        EXPECT_NEAR(bottom.y, surface.Max().y, 0.05f) << "it rests on the table's top edge";
        EXPECT_GT(bottom.x, surface.Min().x);
        EXPECT_LT(bottom.x, surface.Max().x);
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(summary.errors, 0);
}

// One window is wider in shape than the 4:3 reference, the other is taller than it is wide.
INSTANTIATE_TEST_SUITE_P(Cases, ReplayAtAnySize,
                         testing::Values(WindowSize{"Wide1920x1080", 1920, 1080}, WindowSize{"Portrait800x1280", 800, 1280}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvel::App
