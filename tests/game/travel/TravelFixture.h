#pragma once
// The travel as the program runs it, on a small line of stand-ins: the scene content/test/scenes/
// TravelLine.json (the map, the side-view train with its six seats, the travel with its fades,
// runs and tunnels, the destination manager, the intro place and a small market), loaded as the
// program loads scenes, with the six figures from content/templates seated in the train.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/characters/Character.h"
#include "core/characters/CharacterContainer.h"
#include "core/characters/SeatsForCharacters.h"
#include "core/content/Teleport.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "game/travel/TravelManager.h"
#include "platform/camera/Screen.h"
#include "platform/data/AssetCatalogue.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Json.h"
#include "platform/data/SceneFile.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/TestWorld.h"
#include "tests/game/travel/TravelStandIns.h"

namespace Orvel::Game::Testing {

inline std::string ContentPath(const std::string& relative) { return std::string(ORVEL_SOURCE_DIR) + "/content/" + relative; }

class TravelTest : public ::testing::Test {
protected:
    static constexpr const char* kKinds[] = {"Bird1", "Bird2", "Bird3", "Wolf", "Pig", "Cat"};

    // `patch` changes the line's data before it is loaded, as a scene file written that way would.
    explicit TravelTest(const std::function<void(Json&)>& patch = {}) {
        Screen::SetSize(2048, 1536);
        world.GetModule<AssetCatalogue>().SetContentRoot(ContentPath(""));
        const std::string path = ContentPath("test/scenes/TravelLine.json");
        if (patch) {
            std::string text, error;
            SceneFile::ReadText(path, text, error);
            Json data = Json::parse(text);
            patch(data);
            loaded = LoadSceneText(world, data.dump(), "TravelLine.json", nullptr, &errors);
        } else {
            loaded = LoadSceneFile(world, path, nullptr, &errors);
        }
        manager = Core::SystemManager::Get<DestinationManager>(false);
        travel = Core::SystemManager::Get<TravelManager>(false);
        focus = Core::SystemManager::Get<CameraFocusSystem>(false);
        machine = Find<StandInRailMachine>("Train");
        topWorld = Find<StandInTopWorld>("TopWorld");
        trainSeats = Find<Core::SeatsForCharacters>("Train/Seats");
        market = Find<Destination>("Places/Market");
        intro = Find<Destination>("Places/Intro");
        fade = Find<SpriteRenderer>("Travel/Fade");
        input = Core::SystemManager::Get<Core::InputManager>(false);
        if (!input) input = Find<Core::InputManager>("Input");
    }
    ~TravelTest() override { Screen::ResetSize(); }

    template <class T>
    T* Find(const std::string& path) const {
        for (const auto& scene : world.LoadedScenes())
            for (const auto& root : scene->Roots()) {
                const auto slash = path.find('/');
                const std::string first = path.substr(0, slash);
                if (root->Name() != first) continue;
                SceneObject* o = slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
                if (o) return o->GetComponent<T>();
            }
        return nullptr;
    }

    // The six figures, each in a home container with its teleport, seated in the train.
    void SeatFigures() {
        for (const char* kind : kKinds) {
            std::string error;
            auto templ = world.GetModule<AssetCatalogue>().Get<Template>(kind, &error);
            ASSERT_TRUE(templ) << error;
            SceneObject& home = world.CreateObject(std::string("Home") + kind);
            auto& teleport = home.AddComponent<Core::Teleport>();
            home.AddComponent<Core::CharacterContainer>();
            SceneObject& figure = Instantiate(*templ.Get(), Vec3{0, 0, 0}, 0, &home);
            teleport.target = &figure;
            auto* character = figure.GetComponent<Core::Character>();
            ASSERT_NE(character, nullptr);
            figures.emplace_back(character);
            ASSERT_TRUE(trainSeats->OccupyFreeSeat(*character));
        }
        world.Step();
    }

    // The program's start: the title takes its lock, the manager enters the intro a second later.
    void Start() {
        Core::InputManager::SetIsLocked(true);
        world.StepSeconds(1.2f);
    }

    // The object at a path of the line's data.
    static Json& Object(Json& data, const std::string& path) {
        Json* level = &data["objects"];
        Json* found = nullptr;
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            found = nullptr;
            for (size_t i = 0; i < level->size(); ++i)
                if ((*level)[i]["name"].get_ref<const std::string&>() == name) found = &(*level)[i];
            if (!found) throw std::runtime_error("no object " + path + " in the line");
            if (slash == std::string::npos) return *found;
            level = &(*found)["children"];
            start = slash + 1;
        }
    }
    // The fields of the first component of a type on the object at a path of the line's data.
    static Json& Fields(Json& data, const std::string& path, const std::string& type) {
        Json& components = Object(data, path)["components"];
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]["type"].get_ref<const std::string&>() == type) return components[i]["fields"];
        throw std::runtime_error("no " + type + " on " + path);
    }

    // From the map into a place, until it is ready for play.
    bool ArriveAt(EDestination to) {
        manager->Travel(to);
        return StepUntil([&] { return manager->isAtDestination(); }, 15);
    }
    // Pulls the place's lever and steps until the map is shown again.
    bool PullAndLeave(StandInLever& lever) {
        const size_t shown = topWorld->journal.size();
        if (!lever.Pull()) return false;
        return StepUntil([&] { return topWorld->journal.size() > shown && topWorld->journal.back() == "show+start"; }, 20);
    }

    int Locks() const { return input ? input->LockCount() : -1; }
    bool RoomRegistered(const Destination& d) const {
        return Core::SystemManager::Get<Core::PhysicsRoom>(false) == d.physicsRoom.Get() && d.physicsRoom.Get();
    }
    // Steps until the condition holds, at most `seconds`; false if it never did.
    template <class F>
    bool StepUntil(F&& condition, float seconds) {
        const int frames = static_cast<int>(seconds / TestWorld::kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            world.Step();
        }
        return condition();
    }

    TestWorld world;
    std::vector<std::string> errors;
    bool loaded = false;
    DestinationManager* manager = nullptr;
    TravelManager* travel = nullptr;
    CameraFocusSystem* focus = nullptr;
    StandInRailMachine* machine = nullptr;
    StandInTopWorld* topWorld = nullptr;
    Core::SeatsForCharacters* trainSeats = nullptr;
    Destination* market = nullptr;
    Destination* intro = nullptr;
    SpriteRenderer* fade = nullptr;
    Core::InputManager* input = nullptr;
    std::vector<Ref<Core::Character>> figures;
};

}  // namespace Orvel::Game::Testing
