/*
 * Arranges toys in the sandbox at different depths and heights and checks the result first by
 * numbers, then against a reference picture. The fixture prepares the world, opens the display and
 * loads the scene, in that order. The test takes toys in hand through their physics objects and
 * steps the world to let them move and settle. The block is let go before the ball is lifted, and
 * the ball is still held when the frame is captured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Display.h"
#include "app/Startup.h"
#include "core/physics/PhysicsObject.h"
#include "core/physics/PhysicsShadow.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ImageCompare.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

// The sandbox as the program shows it headless, with the orange ball held high above the floor and the
// blue block pushed behind the big ball: the ball's shadow is small on its floor point and the
// block is drawn behind the ball it overlaps.
class SandboxDepthPicture : public ::testing::Test {
protected:
    SandboxDepthPicture() {
        Options options = Testing::QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.headless = true;
        PrepareWorld(world, options);
        Display::Open(world, options);
        // Asked for before the first frame is stepped, as DrawIndex reads the recorded order.
        world.GetModule<Renderer>().RecordDrawOrder(true);
        world.LoadScene("sandbox");
        world.Step(3);
    }
    // Takes the first root of that name in the loaded scenes and looks below it; if the rest of
    // the path is not there, no other root is tried.
    SceneObject* Find(const std::string& root, const std::string& rest) {
        for (const auto& scene : world.LoadedScenes())
            for (const auto& object : scene->Roots())
                if (object->Name() == root) return object->Find(rest);
        return nullptr;
    }
    Core::PhysicsObject& Toy(const std::string& name) { return *Find("Toys", name)->GetComponent<Core::PhysicsObject>(); }
    // The position in the drawing order, where a lower number is drawn earlier and so lies further
    // back; -1 if no object of that name was drawn. Empty entries are skipped.
    int DrawIndex(const std::string& name) {
        const auto& order = world.GetModule<Renderer>().DrawnOrder();
        auto it = std::find_if(order.begin(), order.end(), [&](const auto& o) { return o && o->Name() == name; });
        return it == order.end() ? -1 : int(it - order.begin());
    }

    TestWorld world;
};

TEST_F(SandboxDepthPicture, AHighToyHasASmallShadowAndOverlappingToysDrawBackToFront) {
    // It serves only as the holder: control is taken and released in its name.
    SceneObject& hand = world.CreateObject("hand");  // in the loaded scene
    Core::PhysicsObject& block = Toy("BlueBlock");
    Core::PhysicsObject& ball = Toy("BigBall");
    // The block goes just behind the ball, overlapping it.
    const Vec2 ballFloor = ball.GetGroundPosition2D();
    ASSERT_TRUE(block.TakeControl(&hand));
    block.SetTargetHeight(0.3f);
    // Move takes a distance, so the present floor point is subtracted from the wanted one. A floor
    // point 0.45 higher than the ball's lies further back.
    block.Move(Vec2{ballFloor.x + 0.5f, ballFloor.y + 0.45f} - block.GetGroundPosition2D());
    world.Step(5);
    ASSERT_TRUE(block.ReleaseControl(&hand));
    world.StepSeconds(1.5f);
    EXPECT_NEAR(block.GetGroundPosition(), ballFloor.y + 0.45f, 0.05f);

    Core::PhysicsObject& lifted = Toy("OrangeBall");
    ASSERT_TRUE(lifted.TakeControl(&hand));
    lifted.SetTargetHeight(6);
    world.StepSeconds(1);
    // The shadow's size says something only once the ball is nearly at its target height of 6.
    ASSERT_GT(lifted.height(), 5.5f);
    auto* shadow = Find("Toys", "OrangeBall/Shadow")->GetComponent<Core::PhysicsShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->IsShown());
    const Vec3 at = shadow->GetTransform().Position();
    EXPECT_NEAR(at.x, lifted.GetGroundPosition2D().x, 1e-3f);
    // The shadow must have shrunk to less than 70 percent of its full width.
    EXPECT_LT(shadow->GetTransform().LocalScale().x, 0.7f * shadow->maxScale.x);

    EXPECT_LT(DrawIndex("BlueBlock"), DrawIndex("BigBall"));
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    Image frame;
    ASSERT_TRUE(world.GetModule<Renderer>().CaptureFrame(frame));
    ImageCompareOptions tolerance;
    // Small differences in colour are let through, and 0.002 allows two in a thousand to differ by
    // more.
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/sandbox_depth.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
