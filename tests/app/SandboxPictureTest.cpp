/*
 * Runs the whole program on a recorded drag and checks the outcome twice: in the live world
 * through the callback given to RunProgram, and afterwards in the screenshot the run wrote to a
 * temporary path. The options carry the scene, the replay and the frame count in, and the summary
 * brings the error count out. The screenshot is read only after RunProgram has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartupScenes.h"
#include "app/Options.h"
#include "app/Program.h"
#include "tests/app/QuietOptions.h"
#include "tests/app/SceneQueries.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Image.h"
#include "platform/testing/ImageCompare.h"
#include "platform/world/World.h"

namespace Orvel::App {
namespace {

using Testing::FindInScenes;

// The sandbox run headless with a recorded drag of the red block from the floor onto the table.
TEST(SandboxPicture, ARecordedDragPutsTheBlockOnTheTable) {
    const std::string source = ORVEL_SOURCE_DIR;
    const std::string shotPath = ::testing::TempDir() + "orvel-sandbox-drag.png";
    // A picture left by an earlier run would otherwise be loaded and compared even if this run
    // wrote none.
    std::filesystem::remove(shotPath);
    Options options = Testing::QuietOptions();
    options.frames = 150;
    options.scene = kSandboxScene;
    options.contentDir = source + "/content";
    options.replayPath = source + "/tests/app/data/drag_block_onto_table.json";
    options.screenshotPath = shotPath;

    // An ASSERT that fails inside the lambda returns from the lambda only, and the test body goes
    // on. The flag is set on its last line, so it stays false after such a return, and also if the
    // callback is never called.
    bool checked = false;
    RunSummary summary = RunProgram(options, [&](World& world) {
        SceneObject* block = FindInScenes(world, "Toys/RedBlock");
        SceneObject* top = FindInScenes(world, "Table/Top");
        ASSERT_TRUE(block && top);
        auto* physics = block->GetComponent<Core::PhysicsObject>();
        ASSERT_NE(physics, nullptr);
        EXPECT_TRUE(physics->isSleeping()) << "the block has come to rest";
        const Bounds surface = top->GetComponent<BoxCollider>()->GetBounds();
        const Vec2 bottom = physics->rigidbody()->Position();
        EXPECT_NEAR(bottom.y, surface.Max().y, 0.05f) << "it rests on the table's top edge";
        // The block's own position has to lie strictly between the ends of the table top; its
        // width is not counted, so an overhanging edge passes.
        EXPECT_GT(bottom.x, surface.Min().x);
        EXPECT_LT(bottom.x, surface.Max().x);
        checked = true;
    });
    ASSERT_TRUE(checked);
    EXPECT_EQ(summary.errors, 0);

    Image shot;
    ASSERT_TRUE(Image::LoadPng(shotPath, shot));
    ImageCompareOptions tolerance;
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    ImageCompareResult result =
        CompareWithReference(shot, source + "/tests/app/references/sandbox_block_on_table.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
