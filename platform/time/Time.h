#pragma once
#include <cstdint>

#include "platform/services/Services.h"

namespace Orvel {

// The clock of one world, kept in its services.
struct TimeState : Service {
    float deltaTime = 0;          // scaled time since the previous frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // the physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame owes at most this much physics time
    double time = 0;               // scaled time since start
    double timeSinceSceneLoad = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// The clock of the current world, as components read it.
class Time {
public:
    // Inside a physics step this is the physics step time.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double Now();
    static double TimeSinceSceneLoad();
    static uint64_t FrameCount();
};

}  // namespace Orvel
