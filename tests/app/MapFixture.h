#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Display.h"
#include "app/Startup.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TravelManager.h"
#include "game/travel/TopWorld.h"
#include "game/travel/TrackTopController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Renderer.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App::Testing {

// The map scene read from content/ as the program reads it, drawn headless, beside the camera,
// input manager and view focus that the play places' scene brings; a scripted finger.
class MapTest : public ::testing::Test {
protected:
    // Drawn only where a test looks at the picture: drawing every frame costs.
    explicit MapTest(bool draw = false) {
        Screen::SetSize(2048, 1536);
        Options options = QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.headless = true;
        PrepareWorld(world, options);
        if (draw)
            Display::Open(world, options);
        else
            world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});  // as the display has them
        world.log.Clear();  // no settings file in a test run
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
        auto& rig = cameraObject.AddComponent<CameraRig>();
        rig.xDamping = rig.yDamping = 0.25f;
        world.CreateObject("InputManager").AddComponent<Core::InputManager>();
        auto focusObject = world.CreateDetached("CameraFocus");
        auto& focus = focusObject->AddComponent<Game::CameraFocusSystem>();
        focus.virtualCamera = &rig;
        focus.handle = &focusObject->CreateChild("Handle").GetTransform();
        world.Attach(std::move(focusObject));
        loaded = world.LoadScene("Map", LoadSceneMode::Additive) != nullptr;
        world.Step();
    }

    // The destination manager with stand-in places of these kinds, and a travel manager without
    // tunnels: enough to see which place a travel heads for.
    Game::DestinationManager& PlacesToTravelTo(std::initializer_list<Game::EDestination> types) {
        world.CreateObject("TravelManager").AddComponent<Game::TravelManager>();
        auto& manager = world.CreateObject("DestinationManager").AddComponent<Game::DestinationManager>();
        for (Game::EDestination type : types) {
            auto placeObject = world.CreateDetached(std::string(EnumToName(type)));
            auto& place = placeObject->AddComponent<Game::Destination>();
            place.type = type;
            placeObject->SetActive(false);
            world.Attach(std::move(placeObject));
            manager.SetDestination(&place);
        }
        return manager;
    }

    Game::TopWorld* Top() { return Core::SystemManager::Get<Game::TopWorld>(false); }
    Game::TrackTopController* Controller() { return Core::SystemManager::Get<Game::TrackTopController>(false); }
    SceneObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (const auto& scene : world.LoadedScenes())
            for (const auto& object : scene->Roots())
                if (object->Name() == root) return slash == std::string::npos ? object.get() : object->Find(path.substr(slash + 1));
        return nullptr;
    }
    Vec2 ToScreen(Vec2 at) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
        return {s.x, s.y};
    }
    void Tap(Vec2 at) {
        touches.Down(0, ToScreen(at));
        world.Step();
        touches.Up(0);
        world.Step();
    }
    // Steps until the condition holds, at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F&& condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            world.Step();
        }
        return condition();
    }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    bool loaded = false;
};

}  // namespace Orvel::App::Testing
