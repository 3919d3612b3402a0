/*
 * Answers questions about time from the clock of whichever world is running. The clock is looked
 * up on every call, so a change of world takes effect at once; with no world, readers get fixed
 * defaults and setters do nothing.
 */
#include "platform/time/Time.h"

namespace Orvel {
namespace {

// The running world's clock, or null.
TimeState* Own() {
    Services* services = Services::Running();
    return services ? services->Find<TimeState>() : nullptr;
}

// Without a running world a clock that never moves answers.
const TimeState& Current() {
    static const TimeState none;
    const TimeState* own = Own();
    return own ? *own : none;
}

}  // namespace

float Time::DeltaTime() {
    const TimeState& t = Current();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (TimeState* own = Own()) own->fixedDeltaTime = seconds;
}
float Time::TimeScale() { return Current().timeScale; }
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops scaled time rather than reversing it.
    if (TimeState* own = Own()) own->timeScale = scale < 0 ? 0 : scale;
}
double Time::Now() { return Current().time; }
double Time::TimeSinceSceneLoad() { return Current().timeSinceSceneLoad; }
uint64_t Time::FrameCount() { return Current().frameCount; }

}  // namespace Orvel
