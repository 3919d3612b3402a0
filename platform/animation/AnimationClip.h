#pragma once
// A clip: keyed curves over a length of seconds, each bound by a child path (relative to the
// animator's object) to one property, plus events that call operations by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Action.h"

namespace Orvel {

enum class ClipProperty : uint8_t {
    PositionX, PositionY, PositionZ,  // local position
    Rotation,                         // local rotation about z, degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
    ColorR, ColorG, ColorB, ColorA,   // the sprite renderer's colour
    Active,                           // the object's own active flag
    Sprite,                           // the sprite resolver's category and label
    ComponentFloat,                   // a float field of a component, as its type registers it
};

// Whether a property takes the value of one key at a time (never blended between keys or states).
constexpr bool IsDiscrete(ClipProperty p) { return p == ClipProperty::Active || p == ClipProperty::Sprite; }

enum class KeyInterpolation : uint8_t { Linear, Step, Smooth };

struct FloatKey {
    float time;
    float value;
};

struct LabelKey {
    float time;
    std::string category;
    std::string label;
};

struct ClipCurve {
    std::string path;           // "" is the animator's own object
    ClipProperty property = ClipProperty::PositionX;
    std::string componentType;  // for ComponentFloat
    std::string field;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<FloatKey> keys;    // every property but Sprite; Active keys are 0 or 1
    std::vector<LabelKey> labels;  // Sprite

    // The value at a time in seconds; before the first key the first, after the last the last.
    float Sample(float time) const;
    // The sprite key in force at a time (null without keys).
    const LabelKey* SampleLabel(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    ActionArgument argument;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;   // seconds; at least the last key's time
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Orvel
