#pragma once
#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/random/Random.h"

namespace Orvel::Core {

class VectorExtensions {
public:
    // x² + y², or x² + z² with useZ.
    static constexpr float Magnitude2DSqr(Vec3 v, bool useZ = false) {
        return useZ ? v.x * v.x + v.z * v.z : v.x * v.x + v.y * v.y;
    }
    // The smaller of x and y, or of x, y and z with useZ.
    static constexpr float Min(Vec3 v, bool useZ = false) {
        return useZ ? std::min({v.x, v.y, v.z}) : std::min(v.x, v.y);
    }
    // A uniformly random float between range.x and range.y, both inclusive.
    static float Random(Vec2 range) { return Orvel::Random::Range(range.x, range.y); }
    // range.x + (range.y − range.x) × delta, with delta clamped to [0, 1].
    static constexpr float Range(Vec2 range, float delta) {
        return range.x + (range.y - range.x) * Math::Clamp01(delta);
    }
    // (value, value, value), or (value, 0, value) with yAxisToZero.
    static constexpr Vec3 ToVector3(float value, bool yAxisToZero = false) {
        return {value, yAxisToZero ? 0.0f : value, value};
    }
};

}  // namespace Orvel::Core
