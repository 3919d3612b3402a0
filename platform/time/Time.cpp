#include "platform/time/Time.h"

#include "platform/world/World.h"

namespace Orvel {
namespace {
TimeState& Current() {
    static TimeState none;
    World* w = World::Current();
    return w ? w->GetTime() : none;
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& t = Current();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Current().fixedDeltaTime = seconds; }
float Time::TimeScale() { return Current().timeScale; }
void Time::SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
double Time::Now() { return Current().time; }
double Time::TimeSinceSceneLoad() { return Current().timeSinceSceneLoad; }
uint64_t Time::FrameCount() { return Current().frameCount; }

}  // namespace Orvel
