#pragma once
// Controllers from data: content/animators/<name>.json (the "AnimatorController" asset kind).
//
//     { "parameters": [ { "name": "Blend", "default": 0 } ],
//       "layers": [ { "name": "Base", "default": "Idle",
//                     "states": [ { "name": "Idle", "clip": "bird_idle", "speed": 1,
//                                   "transitions": [ { "to": "Wave", "exitTime": 2, "duration": 0.25 } ] },
//                                 { "name": "HoldItem", "blend": { "parameter": "Blend",
//                                       "motions": [ { "clip": "hold_left", "threshold": 0 },
//                                                    { "clip": "hold_right", "threshold": 1 } ] } },
//                                 { "name": "None" } ] } ] }
//
// A clip is an asset name (content/animations/<name>.json) or a clip object written in place.
#include <functional>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace Orvel {

// Finds a clip named in a controller; null with a reason when there is none.
using ClipResolver = std::function<ClipPtr(const std::string& name, std::string& error)>;

// The controller in the text, or null with "file: where: problem" in error. Safe on any bytes.
ControllerPtr ParseAnimatorController(std::string_view bytes, const std::string& file, const std::string& name,
                                      const ClipResolver& clips, std::string& error);

}  // namespace Orvel
