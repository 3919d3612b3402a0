#include "platform/random/Random.h"

#include <utility>

#include "platform/services/Services.h"

namespace Orvel {
namespace {

// The generator of one world.
struct RandomState : Service {
    std::mt19937 engine{std::random_device{}()};
};

}  // namespace

std::mt19937& Random::Engine() {
    if (RandomState* own = RunningService<RandomState>()) return own->engine;
    // Helpers used outside any world (plain unit tests of draws) share this one.
    static std::mt19937 outsideAnyWorld{std::random_device{}()};
    return outsideAnyWorld;
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive == minInclusive) return minInclusive;
    // Ranges set in data may be written high to low; the draw is still between the two ends.
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace Orvel
