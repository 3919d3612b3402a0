#pragma once
// content/test/scenes/Mixer.json on the reference screen with a scripted finger: the mixer's
// corner (four fruit boxes on a stall, filled, the mixer and its glass on a counter) over a floor room,
// with the camera, input and sound player a place gets from the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics/PhysicsRoom.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRecord.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/SceneFile.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Renderer.h"
#include "tests/game/toys/MixerDriver.h"

namespace Orvel::Game::Testing {

class MixerSceneTest : public ::testing::Test {
protected:
    MixerSceneTest() {
        Screen::SetSize(2048, 1536);
        // The sorting layers the program draws with.
        world.GetModule<Renderer>().Layers().Set({"Background", "Default", "Items", "Front"});
        world.GetModule<AssetCatalogue>().SetContentRoot(std::string(ORVEL_SOURCE_DIR) + "/content");
        loaded = LoadSceneFile(world, std::string(ORVEL_SOURCE_DIR) + "/content/test/scenes/Mixer.json", nullptr,
                               &errors);
        if (SceneObject* room = world.ActiveScene()->FindRoot("Room")) room->GetComponent<Core::PhysicsRoom>()->Register();
        world.StepSeconds(1);  // the fruit boxes fill their pockets
    }
    ~MixerSceneTest() override { Screen::ResetSize(); }

    SceneObject& CornerObject() { return *world.ActiveScene()->FindRoot("MixerCorner"); }
    MixerDriver Finger() { return {world, touches, CornerObject()}; }
    // The names of the clips played since the record's `from`-th event.
    std::vector<std::string> PlayedSince(size_t from) {
        std::vector<std::string> out;
        const auto& events = world.GetModule<AudioEngine>().Record()->Events();
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].kind == AudioEventKind::Play) out.push_back(events[i].clip);
        return out;
    }
    size_t AudioMark() { return world.GetModule<AudioEngine>().Record()->Events().size(); }

    TestWorld world;
    ScriptedTouches& touches = TouchInput::Of(world).UseScriptedTouches();
    std::vector<std::string> errors;
    bool loaded = false;
};

}  // namespace Orvel::Game::Testing
