#pragma once
// The Market as the program loads it, the train stopped there (its floor room registered), with
// the view, input and sounds the game's own scene gives a place, a scripted finger at the mixer's
// corner, and figures from their templates standing on its floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/characters/Character.h"
#include "game/travel/Destination.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/data/Template.h"
#include "platform/input/TouchInput.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "tests/app/Places.h"
#include "tests/game/toys/MixerDriver.h"

namespace Orvel::App::Testing {

// What a place gets from the game's scene: the camera over the mixer's end of the Market, the
// input manager, the sound player and the food sounds, as the sandbox sets them up.
inline constexpr const char* kPlaceServices = R"({ "objects": [
  { "name": "Main Camera", "transform": { "position": [20.5, 7.68, -10] },
    "components": [ { "type": "Camera", "fields": { "orthographicSize": 7.68 } } ] },
  { "name": "InputManager", "components": [ { "type": "InputManager", "fields": { "inputMask": ["Default", "Ground"] } } ] },
  { "name": "Audio", "components": [ { "type": "AudioPlayer", "fields": {
      "clips": ["GenericGrab", "GenericDrop", "CharacterGrab", "CharacterDrop", "CharacterPickupItem"],
      "source": { "path": "Audio/Template", "component": "AudioSource" } } } ],
    "children": [ { "name": "Template", "components": [ { "type": "AudioSource" } ] } ] },
  { "name": "FoodAudio", "components": [ { "type": "AudioFoodPlayer", "fields": {
      "drinkAudios": [ { "drink": "Default", "clips": ["food/Gulp1", "food/Gulp2", "food/Gulp3"] } ] } } ] }
] })";

class MarketMixerTest : public ::testing::Test {
protected:
    // Frames are drawn only for a picture.
    explicit MarketMixerTest(bool draw = false) {
        Screen::SetSize(2048, 1536);
        if (!draw) w.world.GetModule<Renderer>().SetBackend(std::make_unique<NullRenderBackend>());
        w.world.GetModule<AudioEngine>().UseBackend(std::make_unique<RecordingAudioBackend>());
        if (!w.ready || !w.Load("Market")) return;
        std::vector<std::string> errors;
        LoadSceneText(w.world, kPlaceServices, "place-services.json", nullptr, &errors);
        servicesLoaded = errors.empty();
        if (Game::Destination* place = PlaceDestination(w.world, "Market")) place->OnTrainStopped();
        w.world.StepSeconds(1);  // the fruit boxes fill their pockets
        loaded = PlaceRoot(w.world, "Market") && PlaceRoot(w.world, "Market")->Find("MixerCorner");
    }
    ~MarketMixerTest() override { Screen::ResetSize(); }

    TestWorld& world() { return w.world; }
    SceneObject& Corner() { return *PlaceRoot(w.world, "Market")->Find("MixerCorner"); }
    Game::Testing::MixerDriver Finger() { return {w.world, touches, Corner()}; }

    // A figure from content/templates/<kind>.json standing on the Market's floor at `at`.
    Core::Character& Figure(const std::string& kind, Vec2 at) {
        std::string error;
        auto templ = w.world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
        EXPECT_TRUE(templ) << error;
        SceneObject& figure = Instantiate(*templ.Get(), Vec3{at.x, at.y, 0}, 0, PlaceRoot(w.world, "Market"));
        auto* c = figure.GetComponent<Core::Character>();
        EXPECT_NE(c, nullptr);
        w.world.Step(30);
        return *c;
    }

    size_t AudioMark() { return w.world.GetModule<AudioEngine>().Record()->Events().size(); }
    std::vector<std::string> PlayedSince(size_t from) {
        std::vector<std::string> out;
        const auto& events = w.world.GetModule<AudioEngine>().Record()->Events();
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].kind == AudioEventKind::Play) out.push_back(events[i].clip);
        return out;
    }
    std::string Problems() {
        std::string out;
        for (const auto& e : w.world.log.Entries())
            if (e.level >= LogLevel::Warning) out += e.text + "\n";
        return out;
    }

    PlaceWorld w;
    ScriptedTouches& touches = TouchInput::Of(w.world).UseScriptedTouches();
    bool servicesLoaded = false;
    bool loaded = false;
};

}  // namespace Orvel::App::Testing
