#pragma once
// The share of a stretch a train has covered, for speed curves and speed factors: num / den
// clamped to [0, 1], and 0 over a stretch of length 0 (a speed of 0, a start-up or braking
// stretch set to 0), where the plain division gives NaN and every speed after it is lost.
#include <cmath>

#include "platform/math/MathUtil.h"

namespace Orvel::Game {

inline float Ratio01(float num, float den) {
    if (den == 0.0f) return 0.0f;
    const float r = num / den;
    return std::isnan(r) ? 0.0f : Math::Clamp01(r);
}

}  // namespace Orvel::Game
