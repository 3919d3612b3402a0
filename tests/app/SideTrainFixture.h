#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Display.h"
#include "app/Startup.h"
#include "core/characters/Character.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/RailMachine.h"
#include "game/travel/TrainSeatsLink.h"
#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelManager.h"
#include "game/travel/TravelToDestination.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundEventEmitter.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/render/Renderer.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"

namespace Orvel::App::Testing {

// The market and the side-view train read from content/ as the program reads them, beside the
// camera, input, view focus and the travel manager with its runs into and out of a place, as the
// game's own scenes bring them.
class SideTrainTest : public ::testing::Test {
protected:
    explicit SideTrainTest(bool draw = false) {
        Screen::SetSize(2048, 1536);
        Options options = QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.headless = true;
        PrepareWorld(world, options);
        if (draw)
            Display::Open(world, options);
        else
            world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});  // as the display has them
        // The program's quiet run keeps no record of what plays; the tests ask it.
        world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>());
        world.log.Clear();  // no settings file in a test run
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 7.68f, -10});
        cameraObject.AddComponent<Camera>();
        auto& rig = cameraObject.AddComponent<CameraRig>();
        rig.xDamping = rig.yDamping = 0;
        // Touches reach what the game's input manager reaches: not the places' areas and rooms.
        world.CreateObject("InputManager").AddComponent<Core::InputManager>().inputMask =
            Layers::MaskOf(0) | Layers::MaskOf(Layers::NameToLayer("Ground"));
        auto focusObject = world.CreateDetached("CameraFocus");
        focus = &focusObject->AddComponent<Game::CameraFocusSystem>();
        focus->virtualCamera = &rig;
        focus->handle = &focusObject->CreateChild("Handle").GetTransform();
        world.Attach(std::move(focusObject));
        auto travelObject = world.CreateDetached("Travel");
        in = &travelObject->AddComponent<Game::TravelToDestination>();
        in->startSpeed = 6;
        in->slowDownDistance = 6;
        in->slowDownCurve.keys = {{0, 1}, {1, 0.1f}};
        out = &travelObject->AddComponent<Game::TravelFromDestination>();
        out->startupCurve.keys = {{0, 0.2f}, {1, 1}};
        travelObject->AddComponent<Game::TravelManager>();
        world.Attach(std::move(travelObject));
        // The map brings the trains' engine sound.
        loaded = world.LoadScene("Market", LoadSceneMode::Additive) != nullptr &&
                 world.LoadScene("Train", LoadSceneMode::Additive) != nullptr &&
                 world.LoadScene("Map", LoadSceneMode::Additive) != nullptr;
        world.Step(2);
        machine = Core::SystemManager::Get<Game::RailMachine>(false);
        for (const auto& scene : world.LoadedScenes())
            for (const auto& o : scene->Roots())
                if (o->Name() == "Market") market = o->GetComponent<Game::Destination>();
                else if (o->Name() == "TopWorld") engine = o->Find("TrainSound")->GetComponent<SoundEventEmitter>();
        if (market) market->GetObject().SetActive(true);
    }

    // A figure from its template in a home container of its own, seated in the train.
    Core::Character* Seat(const std::string& kind) {
        std::string error;
        auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        if (!templ) return nullptr;
        SceneObject& home = world.CreateObject(kind + "Home");
        auto* c = Instantiate(*templ.Get(), Vec3{0, 2, 0}, 0, &home).GetComponent<Core::Character>();
        auto* seats = Core::SystemManager::Get<Game::TrainSeatsLink>()->GetSeats();
        if (c && seats) seats->OccupyFreeSeat(*c);
        return c;
    }
    // Runs the train in from x -15 to the market's stop; false if it never got there.
    bool Arrive() {
        bool ended = false;
        in->Begin(market->GetTrack(), {-15, 0, 0}, market->GetTrainStop(), [&] { ended = true; });
        for (int i = 0; i < 60 * 15 && !ended; ++i) world.Step();
        return ended;
    }

    TestWorld world;
    bool loaded = false;
    Game::CameraFocusSystem* focus = nullptr;
    Game::TravelToDestination* in = nullptr;
    Game::TravelFromDestination* out = nullptr;
    Game::RailMachine* machine = nullptr;
    Game::Destination* market = nullptr;
    SoundEventEmitter* engine = nullptr;
};

}  // namespace Orvel::App::Testing
