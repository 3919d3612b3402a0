/*
 * Sets up a loaded spawner scene for the content tests and turns world points into finger input.
 * The constructor fixes the screen size, loads the scene and runs one step; tests then press, move
 * and lift a single scripted finger, stepping the world in between. A failed load does not stop
 * the constructor, so tests check loaded and errors themselves.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/physics/PhysicsRoom.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/data/SceneFile.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/testing/TestWorld.h"

namespace Orvel::Core::testing {

// content/test/scenes/Spawners.json on the reference screen with a scripted finger: a room,
// two templates (Ball, Block), a dispenser, a bag and a box. Positions in the helpers are world
// points.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        Screen::SetSize(2048, 1536);
        loaded = LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/Spawners.json", nullptr,
                               &errors);
        if (SceneObject* room = Find("Room")) room->GetComponent<PhysicsRoom>()->Register();
        // Runs the first frame, which puts the templates away before a test begins.
        world.Step();
    }
    // The size is not part of the world, so it would carry over to later tests.
    ~ContentTest() override { Screen::ResetSize(); }

    // Splits at the first slash: "Dispenser/Left1" finds the root Dispenser, then Left1 below it.
    // An unknown root gives null.
    SceneObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* root = world.ActiveScene()->FindRoot(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    template <class T>
    T& Get(const std::string& path) {
        SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* found = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    void Down(Vec2 at) { touches.Down(0, ToScreen(at)); }
    void MoveTo(Vec2 at) { touches.Move(0, ToScreen(at)); }
    void Up() { touches.Up(0); }
    void Tap(Vec2 at) {
        Down(at);
        // Puts the press and the lift in separate frames.
        world.Step();
        Up();
        world.Step();
    }

    TestWorld world;
    // Must be declared after world, which its initialiser uses.
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    std::vector<std::string> errors;
    bool loaded = false;
};

}  // namespace Orvel::Core::testing
