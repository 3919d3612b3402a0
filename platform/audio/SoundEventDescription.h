#pragma once
// What a sound event is, as read from content/audio/events/<name>.json: a clip played on a bus,
// with named parameters whose values drive the voice's pitch, volume and low-pass filter through
// curves. Shared, read-only, by every emitter that plays the event.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class AudioClip;

// What a curve drives. Curves on the same property multiply.
enum class SoundEventProperty { Pitch, Volume, LowPass };

struct SoundEventParameter {
    std::string name;
    float minimum = 0;
    float maximum = 1;
    float initial = 0;  // the value an emitter starts with
};

// A piecewise linear curve over a parameter's value, flat beyond its first and last keys.
struct SoundEventCurve {
    struct Key {
        float x = 0;
        float y = 0;
    };
    int parameter = 0;  // index into the description's parameters
    SoundEventProperty property = SoundEventProperty::Pitch;
    std::vector<Key> keys;  // x never decreasing, at least one

    float Evaluate(float x) const;
};

// The voice's settings for a set of parameter values.
struct SoundEventVoiceSettings {
    float volume = 1;
    float pitch = 1;
    float lowPass = 1;  // the share of the high frequencies that passes
};

struct SoundEventDescription {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    bool loop = false;
    std::string bus = "bus:/";
    float volume = 1;
    float pitch = 1;
    std::vector<SoundEventParameter> parameters;
    std::vector<SoundEventCurve> curves;

    // The index of the named parameter, or -1.
    int FindParameter(std::string_view parameter) const;
    // The settings for these values (one per parameter, in order); allocates nothing.
    SoundEventVoiceSettings Evaluate(const float* values, size_t count) const;
};

using SoundEventDescriptionPtr = std::shared_ptr<const SoundEventDescription>;

}  // namespace Orvel
