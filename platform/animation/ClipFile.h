#pragma once
// Clips from data: content/animations/<name>.json (the "AnimationClip" asset kind).
//
//     { "length": 1, "loop": true,
//       "curves": [ { "path": "Arm", "property": "rotation", "keys": [[0, 0], [0.5, 30], [1, 0]] },
//                   { "property": "position", "keys": [[0, [0, 0]], [1, [0, 1]]], "interpolation": "Smooth" },
//                   { "path": "Head", "property": "sprite", "keys": [[0, "Head/Happy"], [0.5, "Head/Sad"]] },
//                   { "path": "Dot", "property": "active", "keys": [[0, true], [0.5, false]] },
//                   { "property": "color.a", "keys": [[0, 1], [1, 0]] },
//                   { "component": "Wobble", "property": "amount", "keys": [[0, 0], [1, 2]] } ],
//       "events": [ { "time": 0.5, "function": "Play", "argument": "Refill" } ] }
//
// Properties: position[.x|.y|.z], rotation, scale[.x|.y|.z], color[.r|.g|.b|.a], active, sprite
// ("category/label"), or a float field of the named component. Interpolation: Linear, Step, Smooth.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationClip.h"

namespace Orvel {

// The clip in the text, or null with "file: where: problem" in error. Safe on any bytes.
ClipPtr ParseAnimationClip(std::string_view bytes, const std::string& file, const std::string& name,
                           std::string& error);
// The same from parsed JSON; `where` prefixes the positions in error texts (a clip inside a controller).
ClipPtr ReadAnimationClip(const nlohmann::json& j, const std::string& file, const std::string& where,
                          const std::string& name, std::string& error);

}  // namespace Orvel
