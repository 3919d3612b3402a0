/*
 * Computes easing curves from a type and a progress value. Ease clamps the progress, splits the
 * enum value into a curve group and an in, out or in-out variant, and evaluates the matching
 * formula. The arithmetic relies on the order of EaseType, so a new curve must keep the groups of
 * three intact.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace Orvel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 1 at t = 1 / d;
// the later ones dip to 0.75, 0.9375 and 0.984375 between touches.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out from the "in" shape of a power curve.
float Power(int family, float t, int power) {
    switch (family) {
        case 0: return std::pow(t, float(power));
        case 1: return 1.0f - std::pow(1.0f - t, float(power));
        default:
            // The factor makes the halves meet at 0.5: for power 3, 4 * 0.5^3 = 0.5.
            return t < 0.5f ? std::pow(2.0f, float(power - 1)) * std::pow(t, float(power))
                            : 1.0f - std::pow(-2.0f * t + 2.0f, float(power)) / 2.0f;
    }
}

}  // namespace

float Ease(EaseType type, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const int index = static_cast<int>(type);
    if (index == 0) return t;
    // InOutCubic has the value 6, so the group is 5 / 3 = 1 and the family 5 % 3 = 2, which gives
    // the in-out curve of power 3.
    const int group = (index - 1) / 3;  // quad, cubic, quart, quint, sine, expo, circ, back, elastic, bounce
    const int family = (index - 1) % 3; // in, out, in-out
    switch (group) {
        case 0: case 1: case 2: case 3: return Power(family, t, group + 2);
        case 4:
            if (family == 0) return 1.0f - std::cos(t * kPi / 2.0f);
            if (family == 1) return std::sin(t * kPi / 2.0f);
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case 5:
            // The exponentials come close to the ends without reaching them (2^-10 is about
            // 0.001), so both ends are returned exactly.
            if (t == 0.0f || t == 1.0f) return t;
            if (family == 0) return std::pow(2.0f, 10.0f * t - 10.0f);
            if (family == 1) return 1.0f - std::pow(2.0f, -10.0f * t);
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case 6:
            if (family == 0) return 1.0f - std::sqrt(1.0f - t * t);
            if (family == 1) return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case 7: {
            // As c3 - c1 is 1, the curve still ends at 1, while the squared term pulls it below 0
            // early on: InBack at 0.5 is about -0.088.
            constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
            if (family == 0) return c3 * t * t * t - c1 * t * t;
            if (family == 1) return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        }
        case 8: {
            if (t == 0.0f || t == 1.0f) return t;
            constexpr float c4 = 2.0f * kPi / 3.0f, c5 = 2.0f * kPi / 4.5f;
            if (family == 0) return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
            if (family == 1) return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
        }
        default:
            // The in shape is the out shape turned around in both time and value; in-out squeezes
            // one of each into half the range.
            if (family == 0) return 1.0f - OutBounce(1.0f - t);
            if (family == 1) return OutBounce(t);
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
}

}  // namespace Orvel
