#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/IInputTarget.h"
#include "core/input/InputBehaviour.h"
#include "core/input/InputManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core::testing {

using Journal = std::vector<std::string>;

// Writes "<object>.down" and "<object>.up" for the touch events its object gets.
class TouchRecorder : public InputBehaviour {
public:
    Journal* journal = nullptr;
    void OnTouchDown() override { Write("down"); }
    void OnTouchUp() override { Write("up"); }

private:
    void Write(const char* what) {
        if (journal) journal->push_back(GetObject().Name() + "." + what);
    }
};

// The same through the interface, with a tag to tell several on one object apart.
class TargetRecorder : public Component, public IInputTarget {
public:
    Journal* journal = nullptr;
    std::string tag = "target";
    void OnTouchDown() override { Write("down"); }
    void OnTouchUp() override { Write("up"); }

private:
    void Write(const char* what) {
        if (journal) journal->push_back(GetObject().Name() + "." + tag + "." + what);
    }
};

// A world with a camera on the 2048 x 1536 reference screen (100 pixels per unit, the world
// origin at the screen's centre), an input manager and scripted touches. Positions in the
// helpers are world points.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Screen::SetSize(2048, 1536);
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        manager = &world.CreateObject("InputManager").AddComponent<InputManager>();
        world.Step();
    }

    // A box collider on a new object (under a parent if given) at a world position.
    SceneObject& Box(const std::string& name, Vec3 position, Vec2 size = {1, 1}, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    TouchRecorder& Recorder(SceneObject& object) {
        auto& r = object.AddComponent<TouchRecorder>();
        r.journal = &journal;
        return r;
    }

    Vec2 ToScreen(Vec2 worldPoint) const {
        const Vec3 s = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {s.x, s.y};
    }
    void Down(Vec2 at, int finger = 0) {
        touches.Down(finger, ToScreen(at));
        world.Step();
    }
    void MoveTo(Vec2 at, int finger = 0) {
        touches.Move(finger, ToScreen(at));
        world.Step();
    }
    void Up(Vec2 at, int finger = 0) {
        touches.Up(finger, ToScreen(at));
        world.Step();
    }
    void Up(int finger = 0) {
        touches.Up(finger);
        world.Step();
    }

    std::vector<std::string> HitNames() const {
        std::vector<std::string> names;
        for (const auto& o : InputManager::AllHitObjects()) names.push_back(o ? o->Name() : "<gone>");
        return names;
    }
    std::string MainName() const {
        SceneObject* main = InputManager::GetMainHitObject();
        return main ? main->Name() : "<none>";
    }

    Journal journal;  // before the world, so the recorders never outlive it
    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    Camera* camera = nullptr;
    InputManager* manager = nullptr;
};

}  // namespace Orvel::Core::testing
