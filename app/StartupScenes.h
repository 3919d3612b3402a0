#pragma once
#include "platform/world/World.h"

namespace Orvel::App {

// The scene the program opens first; its loader brings in the play scenes.
inline constexpr const char* kStartupScene = "startup";
inline constexpr const char* kSandboxScene = "sandbox";

// Registers the scenes built in code. The start-up scene and the others are data in the
// content's scenes folder.
void RegisterScenes(World& world);

}  // namespace Orvel::App
