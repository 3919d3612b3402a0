#pragma once
// A controller: float parameters and layers of named states. A state shows one clip, or blends
// two or more clips by one parameter (a blend tree on thresholds), at its own speed, and may
// move on to another state when its normalised time reaches an exit time, cross-fading over
// seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Orvel {

// The hash that names states and parameters (32-bit FNV-1a of the name).
constexpr int32_t AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

struct AnimatorTransition {
    int target = 0;        // state index in the layer
    float exitTime = 1;    // normalised time at which it starts
    float duration = 0;    // cross-fade, seconds
};

struct BlendMotion {
    int clip = -1;         // index into the controller's clips
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    int32_t hash = 0;
    float speed = 1;
    int clip = -1;                    // index into the controller's clips, -1 for none
    int blendParameter = -1;          // with motions: the parameter that blends them
    std::vector<BlendMotion> motions; // by threshold
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;

    int FindState(int32_t hash) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].hash == hash) return static_cast<int>(i);
        return -1;
    }
};

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    float defaultValue = 0;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<ClipPtr> clips;  // every clip the states use, once each

    int FindParameter(int32_t hash) const {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].hash == hash) return static_cast<int>(i);
        return -1;
    }
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Orvel
