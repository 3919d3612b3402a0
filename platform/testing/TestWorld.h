#pragma once
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/world/World.h"

namespace Orvel {

// The lines a world writes: those written while it is current (or while none is), so two test
// worlds side by side each see only their own.
class WorldLogCapture : public LogCapture {
public:
    explicit WorldLogCapture(const World& world) : world_(&world) {}
    void Write(LogLevel level, std::string_view text) override {
        const World* current = World::Current();
        if (!current || current == world_) LogCapture::Write(level, text);
    }

private:
    const World* world_;
};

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

    WorldLogCapture log{*this};
};

}  // namespace Orvel
