#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Startup.h"
#include "core/physics/PhysicsObject.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App::Testing {

// The sandbox scene read from content/ as the program reads it, on the reference screen, with a
// scripted finger; positions in the helpers are world points.
class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() {
        Screen::SetSize(2048, 1536);
        Options options = QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        PrepareWorld(world, options);
        loaded = world.LoadScene("sandbox");
        world.Step(3);
    }

    SceneObject* Find(const std::string& root, const std::string& rest = "") {
        for (const auto& scene : world.LoadedScenes())
            for (const auto& object : scene->Roots())
                if (object->Name() == root) return rest.empty() ? object.get() : object->Find(rest);
        return nullptr;
    }
    Core::PhysicsObject& Toy(const std::string& name) {
        SceneObject* toy = Find("Toys", name);
        EXPECT_NE(toy, nullptr) << name;
        return *toy->GetComponent<Core::PhysicsObject>();
    }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    // Down at `from`, along to `to` over some frames, up there; then time to land.
    void Carry(Vec2 from, Vec2 to) {
        touches.Down(0, ToScreen(from));
        world.Step();
        for (int i = 1; i <= 10; ++i) {
            touches.Move(0, ToScreen(from + (to - from) * (static_cast<float>(i) / 10)));
            world.Step();
        }
        touches.Up(0);
        world.StepSeconds(1.5f);
    }
    // Drags the wall to the left until the view has reached the room's right end.
    void ViewTheRightEnd() {
        const Vec2 start{1800, 1200};  // on the wall, above the toys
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
        world.StepSeconds(2);
    }
    void Tap(Vec2 at) {
        touches.Down(0, ToScreen(at));
        world.Step();
        touches.Up(0);
        world.Step();
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    bool loaded = false;
};

}  // namespace Orvel::App::Testing
