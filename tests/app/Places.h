#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "app/Display.h"
#include "app/Startup.h"
#include "platform/math/Bounds.h"
#include "platform/testing/TestWorld.h"
#include "tests/app/QuietOptions.h"
#include "tests/platform/settings/TempFolder.h"

namespace Orvel::Game {
class Destination;
}

namespace Orvel::App::Testing {

// The play places, each a scene of content/scenes/ with one root object of the same name that
// carries the place's Destination. The
// intro is where every run starts: the train only leaves it, so it has no lever, no spots for
// figures and no floor room.
inline constexpr const char* kPlaces[] = {"Intro", "Forest", "Beach", "Candy", "Mural", "Market", "Home"};
inline constexpr const char* kIntro = "Intro";

// The frame every place shares: the area's left edge, bottom and height; the side-view train
// runs in from x = -15 on the rail layer.
inline constexpr float kAreaLeft = -10.24f;
inline constexpr float kAreaBottom = 0.0f;
inline constexpr float kAreaHeight = 15.36f;
inline constexpr float kMinAreaWidth = 38.0f;
inline constexpr float kMaxAreaWidth = 44.0f;
inline constexpr float kTrainEntryX = -15.0f;
inline constexpr int kRailLayer = 16;
inline constexpr int kSurfaceLayer = 8;
inline constexpr int kMinSpots = 6;

// A world prepared as the program prepares it (its content, its drawing headless), with a
// settings file of its own so that nothing but the scenes can warn.
class PlaceWorld {
public:
    PlaceWorld() {
        std::ofstream(folder / "settings.json") << "{}";
        options = QuietOptions();
        options.contentDir = std::string(ORVEL_SOURCE_DIR) + "/content";
        options.settingsPath = (folder / "settings.json").string();
        ready = PrepareWorld(world, options).ready;
        Display::Open(world, options);
    }
    bool Load(const std::string& place) {
        const bool loaded = world.LoadScene(place) != nullptr;
        world.Step(2);
        return loaded;
    }

    Orvel::Testing::TempFolder folder;
    Options options;
    TestWorld world;
    bool ready = false;
};

SceneObject* PlaceRoot(World& world, const std::string& place);
// The destination on the place's root object, or null.
Game::Destination* PlaceDestination(World& world, const std::string& place);
// The world bounds of the place's area box; empty bounds when it has none.
Bounds PlaceArea(World& world, const std::string& place);

// What a loaded place lacks or has wrong, one line each naming the place and the piece; empty
// when the place is complete.
std::vector<std::string> PlaceProblems(World& world, const std::string& place);

}  // namespace Orvel::App::Testing
