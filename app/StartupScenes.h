#pragma once

namespace Orvel::App {

// The scene the program opens first (content/scenes/startup.json); its loader brings in the
// play scenes.
inline constexpr const char* kStartupScene = "startup";
inline constexpr const char* kSandboxScene = "sandbox";

}  // namespace Orvel::App
