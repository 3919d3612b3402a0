#include "platform/audio/SoundEventDescription.h"

#include <algorithm>

namespace Orvel {

float SoundEventCurve::Evaluate(float x) const {
    if (keys.empty()) return 1;
    if (!(x > keys.front().x)) return keys.front().y;  // NaN reads as the start, never before the first key
    if (x >= keys.back().x) return keys.back().y;
    // The first key beyond x; keys are few, so a binary search is as good as any.
    auto next = std::upper_bound(keys.begin(), keys.end(), x, [](float v, const Key& k) { return v < k.x; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (b.x <= a.x) return b.y;
    const float t = (x - a.x) / (b.x - a.x);
    return a.y + (b.y - a.y) * t;
}

int SoundEventDescription::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

SoundEventVoiceSettings SoundEventDescription::Evaluate(const float* values, size_t count) const {
    SoundEventVoiceSettings out{volume, pitch, 1};
    for (const SoundEventCurve& curve : curves) {
        const size_t p = static_cast<size_t>(curve.parameter);
        const float x = p < count ? values[p] : parameters[p].initial;
        const float y = curve.Evaluate(x);
        switch (curve.property) {
            case SoundEventProperty::Pitch: out.pitch *= y; break;
            case SoundEventProperty::Volume: out.volume *= y; break;
            case SoundEventProperty::LowPass: out.lowPass *= y; break;
        }
    }
    return out;
}

}  // namespace Orvel
