#pragma once
// The train's run out of a place: it waits for the camera, sets off from standstill along a
// start-up curve, speeds up towards the place's right edge and runs off the end of its rail, the
// camera handle following it but never back.
#include "game/travel/TravelBase.h"
#include "platform/particles/Gradient.h"

namespace Orvel::Game {

class TravelFromDestination : public TravelBase {
public:
    // The camera counts as caught up this close to its handle in x.
    static constexpr float kCameraCatchUp = 0.5f;

    float maxStartSpeed = 10.0f;
    float startupDistance = 10.0f;
    Curve startupCurve;  // speed factor over the start-up stretch
    float endDistance = 15.0f;
    float maxEndSpeed = 20.0f;
    float offsetFocus = 0.0f;

    void Begin(float delay, float travelStartDelay, float endPositionX, std::function<void()> onTravelStart,
               std::function<void()> onEnd);

private:
    Routine RunRoutine(float delay, float travelStartDelay, float endPositionX, std::function<void()> onTravelStart);
    RoutineHandle run_{};
};

}  // namespace Orvel::Game
