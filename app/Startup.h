#pragma once
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/world/World.h"

namespace Orvel::App {

// Where a run reads its content, and how it was chosen (for messages).
struct ContentChoice {
    std::string folder;  // empty when none was found
    std::string from;    // "--content", "$ORVEL_CONTENT_DIR", "the installed copy", "the build"
    std::string problem; // why the folder cannot be used; empty when it can
};

// The content folder a run reads: the option, else $ORVEL_CONTENT_DIR, else share/orvel/content
// beside the executable's bin/ folder (an installed copy), else the content this build was made from.
ContentChoice ChooseContentFolder(const Options& options);

// What PrepareWorld found.
struct Startup {
    bool ready = false;               // false: the run cannot start (the reason is logged)
    std::string contentFolder;
    bool installedCopy = false;       // the content is the installed copy's, beside bin/
    std::vector<std::string> scenes;  // the scenes that can be loaded by name, in name order
};

// Makes the world ready to run the game: settings file, sound output, content folder, and every
// scene of the content's scenes folder, the start-up scene first (build index 0).
Startup PrepareWorld(World& world, const Options& options);

}  // namespace Orvel::App
