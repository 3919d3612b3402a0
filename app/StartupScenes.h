#pragma once
#include "platform/world/World.h"

namespace Orvel::App {

// The scene the program opens first; its loader brings in the play scenes.
inline constexpr const char* kStartupScene = "startup";
inline constexpr const char* kSandboxScene = "sandbox";

// Registers every scene the program knows, the start-up scene first (build index 0).
void RegisterScenes(World& world);

}  // namespace Orvel::App
