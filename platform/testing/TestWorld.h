#pragma once
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/world/World.h"

namespace Orvel {

// A headless world for tests: a fixed clock, a captured log and a seeded random generator of its
// own. Its services (and so every static registry) start empty, so tests need no resets.
class TestWorld : public World {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(uint32_t seed = 12345) {
        Random::Seed(seed);
        Log::SetConsoleLevel(LogLevel::Error);
    }
    ~TestWorld() override = default;

    // Steps whole frames of a fixed length.
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) World::Step(dt);
    }
    // A frame length alone would be taken as a frame count: say Step(1, dt).
    void Step(float) = delete;
    void Step(double) = delete;

    // Steps frames of a fixed length until at least this much unscaled time has passed.
    void StepSeconds(float seconds, float dt = kFrame) {
        int frames = static_cast<int>(seconds / dt + 0.999f);
        Step(frames, dt);
    }

    LogCapture log;
};

}  // namespace Orvel
