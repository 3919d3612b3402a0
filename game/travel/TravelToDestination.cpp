#include "game/travel/TravelToDestination.h"

#include <algorithm>

#include "platform/log/Log.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

void TravelToDestination::Begin(EdgeCollider* track, Vec3 startPosition, Vec3 endPosition,
                                std::function<void()> onEnd) {
    StopRoutine(run_);
    BeginTravel(false, track, std::move(onEnd));
    Machine()->Teleport(startPosition, endPosition);
    run_ = StartRoutine(RunRoutine(endPosition));
}

Routine TravelToDestination::RunRoutine(Vec3 endPosition) {
    ITravelRailMachine* machine = Machine();
    machine->SetSpeed(startSpeed);
    while (true) {
        machine = Machine();
        if (!machine) co_return;
        const Vec3 toEnd = endPosition - machine->GetPosition();
        const float d = toEnd.Length();
        if (d <= kArriveDistance) break;
        // The stop is no longer ahead to the right: the train has reached or passed it.
        if (toEnd.x / d <= 0.5f) break;
        // A rail that ends before the stop leaves the machine standing short of it for good.
        if (!machine->IsTraveling()) {
            Log::Warning("TravelToDestination: the rail ends before the train stop; the train stops there");
            break;
        }
        // A braking curve that reaches 0 before the stop would hold the train short of it: it creeps on.
        if (d <= slowDownDistance)
            machine->SetSpeed(startSpeed * std::max(kMinSpeedShare, slowDownCurve.Evaluate(1.0f - Ratio01(d, slowDownDistance))));
        co_await NextFrame{};
    }
    End();
}

void TravelToDestination::End() {
    if (ITravelRailMachine* machine = Machine()) machine->StopTravel(true);
    TravelBase::End();
}

ORVEL_REGISTER_COMPONENT(TravelToDestination) {
    type.Field("startSpeed", &TravelToDestination::startSpeed)
        .Range(NumberRange::From(0, 1000))
        .Field("slowDownDistance", &TravelToDestination::slowDownDistance)
        .Range(NumberRange::From(0, 1e4))
        .Field("slowDownCurve", &TravelToDestination::slowDownCurve);
}

}  // namespace Orvel::Game
