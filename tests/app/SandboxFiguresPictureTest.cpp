/*
 * Loads the sandbox scene headless into a test world, drags the view to the room's right end with
 * a scripted finger, then checks the figures there by numbers and last by picture. The touches are
 * installed before the scene loads, and the world is stepped after each touch change so that it
 * gets a frame for every finger position. A failed ASSERT among the number checks ends the test
 * before a frame is captured, while a failed EXPECT still lets the picture be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Display.h"
#include "app/Startup.h"
#include "core/characters/Character.h"
#include "core/characters/CharacterManager.h"
#include "core/foundation/SystemManager.h"
#include "core/physics/PhysicsRoom.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/physics/BoxCollider.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ImageCompare.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App {
namespace {

// The sandbox as the program shows it headless; the child drags the wall to the room's right
// part, where the six figures stand on the floor, idling, in front of the bench.
TEST(SandboxFiguresPicture, TheSixFiguresStandOnTheFloorOfTheRoomsRightPart) {
    TestWorld world;
    Options options = Testing::QuietOptions();
    options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
    options.headless = true;
    PrepareWorld(world, options);
    Display::Open(world, options);
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    ASSERT_NE(world.LoadScene("sandbox"), nullptr);
    world.Step(3);

    // Far enough left to reach the room's end, however far one drag takes the view.
    const Vec2 start{1800, 1200};  // on the wall, above the toys
    // Each drag goes in 20 steps of 80, from x = 1800 down to 200, so the finger travels 1600 to
    // the left and keeps a positive x. The second drag starts from the same point again.
    for (int drag = 0; drag < 2; ++drag) {
        touches.Down(0, start);
        world.Step();
        for (int i = 1; i <= 20; ++i) {
            touches.Move(0, start - Vec2{80.0f * float(i), 0});
            world.Step();
        }
        touches.Up(0);
        world.Step();
    }
    // Lets the view and the figures settle before positions are measured and the frame is
    // captured.
    world.StepSeconds(2);

    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto* room = Core::SystemManager::Get<Core::PhysicsRoom>(false);
    ASSERT_NE(room, nullptr);
    const BoxCollider* band = room->collider.Get();
    ASSERT_NE(band, nullptr);
    const Bounds floor = band->GetBounds();
    std::vector<const Core::Character*> figures;
    Core::CharacterManager::GetAllCharacters([&](const Core::Character* c) { figures.push_back(c); });
    ASSERT_EQ(figures.size(), 6u);
    for (const Core::Character* figure : figures) {
        ASSERT_NE(figure, nullptr);
        SCOPED_TRACE(figure->GetObject().Name());
        const Vec2 bottom = figure->rigidbody()->Position();
        EXPECT_TRUE(figure->isSleeping());
        EXPECT_FALSE(figure->isRemoteControlled());
        EXPECT_NEAR(bottom.y, figure->fallingOntoPosition().y, 1e-3f) << "on its floor point";
        EXPECT_GE(bottom.y, floor.Min().y);
        EXPECT_LE(bottom.y, floor.Max().y) << "inside the floor band";
        // The whole figure is in the view.
        const Bounds b = figure->collider()->GetBounds();
        // Min and Max hold the box's extreme x and y, so the other two corners would bring no new
        // coordinates.
        for (Vec2 corner : {b.Min(), b.Max()}) {
            const Vec3 s = camera->WorldToScreenPoint({corner.x, corner.y, 0});
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x, Screen::Width());
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.y, Screen::Height());
        }
    }
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);

    Image frame;
    ASSERT_TRUE(world.GetModule<Renderer>().CaptureFrame(frame));
    ImageCompareOptions tolerance;
    // Small differences in colour are let through, and at most 0.002 of the picture, one part in
    // 500, may differ by more.
    tolerance.channelTolerance = 12;
    tolerance.maxDifferingFraction = 0.002;
    auto result = CompareWithReference(
        frame, std::string(ORVEL_SOURCE_DIR) + "/tests/app/references/sandbox_figures.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
}  // namespace Orvel::App
