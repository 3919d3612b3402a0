/*
 * Small float helpers for angles, clamping and blending, free of state.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvel::Math {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The upper limit is applied last, so it wins if lo exceeds hi.
constexpr float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
constexpr float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Angle in degrees wrapped into (-180, 180].
inline float WrapAngle(float degrees) {
    // fmod keeps the sign of its input: 270 becomes -90, and -540 becomes -180, then 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace Orvel::Math
