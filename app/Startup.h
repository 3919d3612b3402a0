#pragma once
#include <string>

#include "app/Options.h"
#include "platform/world/World.h"

namespace Orvel::App {

// The content folder a run reads: the option, else $ORVEL_CONTENT_DIR, else this build's own.
std::string ContentFolder(const Options& options);

// Makes the world ready to run the game: settings file, sound output, content folder, and every
// scene, those built in code first and then those in the content's scenes folder.
void PrepareWorld(World& world, const Options& options);

}  // namespace Orvel::App
