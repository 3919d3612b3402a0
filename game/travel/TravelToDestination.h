#pragma once
// The train's run into a place: it comes in from the left at a set speed and brakes along a curve
// over the last stretch before the train stop.
#include "game/travel/TravelBase.h"
#include "platform/particles/Gradient.h"

namespace Orvel::Game {

class TravelToDestination : public TravelBase {
public:
    // The run ends this close to the stop.
    static constexpr float kArriveDistance = 0.1f;

    float startSpeed = 10.0f;
    float slowDownDistance = 10.0f;
    Curve slowDownCurve;  // speed factor over the braking stretch, 0 at its start, 1 at the stop

    void Begin(EdgeCollider* track, Vec3 startPosition, Vec3 endPosition, std::function<void()> onEnd);
    void End() override;

private:
    Routine RunRoutine(Vec3 endPosition);
    RoutineHandle run_{};
};

}  // namespace Orvel::Game
