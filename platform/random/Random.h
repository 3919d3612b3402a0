#pragma once
#include <cstdint>
#include <random>

namespace Orvel {

// The running world's random generator (each world has its own; outside any world one generator
// answers). Tests seed it to make draws repeatable.
class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float between the two ends, both inclusive, in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937& Engine();
};

}  // namespace Orvel
