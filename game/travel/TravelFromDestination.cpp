/*
 * Runs the train out of a place in one routine: hold it at speed 0, wait for the camera to reach
 * the focus handle, then set the machine's speed every frame from the distance covered and the
 * distance left. The run is over when the machine stops travelling, and End() then calls the
 * callback stored by BeginTravel. The machine and the focus system are resolved again after waits,
 * since the routine spans many frames.
 */
#include "game/travel/TravelFromDestination.h"

#include <algorithm>

#include <cmath>

#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "platform/camera/Camera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

void TravelFromDestination::Begin(float delay, float travelStartDelay, float endPositionX,
                                  std::function<void()> onTravelStart, std::function<void()> onEnd) {
    StopRoutine(run_);
    // Without a track this only stores the callback; the machine is started later by the routine.
    // A callback left from an interrupted run is replaced and not called.
    BeginTravel(true, nullptr, std::move(onEnd));
    run_ = StartRoutine(RunRoutine(delay, travelStartDelay, endPositionX, std::move(onTravelStart)));
}

Routine TravelFromDestination::RunRoutine(float delay, float travelStartDelay, float endPositionX,
                                          std::function<void()> onTravelStart) {
    CameraFocusSystem* focus = Core::SystemManager::Get<CameraFocusSystem>();
    Ref<CameraFocusSystem> focusRef(focus);
    ITravelRailMachine* machine = Machine();
    const float startX = machine->GetPosition().x;
    Ref<Transform> focusNode(machine->GetFocusNode());
    machine->SetSpeed(0);

    auto leadX = [&]() {
        const Transform* node = focusNode.Get();
        return (node ? node->Position().x : Machine()->GetPosition().x) + offsetFocus;
    };
    if (offsetFocus != 0.0f) {
        Vec3 h = focus->GetHandlePosition();
        focus->SetHandlePosition({leadX(), h.y, h.z});
    }
    if (delay > 0) co_await Seconds(delay);

    // The departure waits for the camera, however long it takes.
    while (true) {
        focus = focusRef.Get();
        const Camera* camera = Camera::Main();
        if (focus && camera &&
            std::fabs(camera->GetTransform().Position().x - focus->GetHandlePosition().x) <= kCameraCatchUp) {
            if (onTravelStart) onTravelStart();
            co_await Seconds(travelStartDelay);
            break;
        }
        co_await NextFrame{};
    }

    Machine()->StartTravel(true, nullptr, std::nullopt);
    while (true) {
        machine = Machine();
        const float x = machine->GetPosition().x;
        const float s = std::fabs(x - startX);
        // Start-up has priority, and the end stretch counts only after it. Between the two no
        // speed is set, so the machine keeps the last one. With the default 10, a curve value of
        // 0.6 gives speed 6, and a value of 0 is raised to 0.05 and gives 0.5.
        if (s <= startupDistance) {
            // A start-up curve at 0 where the train stands would never set it moving: it creeps off.
            machine->SetSpeed(maxStartSpeed * std::max(kMinSpeedShare, startupCurve.Evaluate(Ratio01(s, startupDistance))));
        } else {
            const float r = endPositionX - x;
            if (r <= endDistance)
                machine->SetSpeed(maxStartSpeed + Ratio01(endDistance - r, endDistance) * (maxEndSpeed - maxStartSpeed));
        }
        if (!machine->IsTraveling()) break;
        if ((focus = focusRef.Get())) {
            const Vec3 h = focus->GetHandlePosition();
            // The handle moves only when it lags behind, so the camera is not pulled back.
            if (h.x < leadX()) focus->SetHandlePosition({leadX(), h.y, h.z});
        }
        co_await NextFrame{};
    }
    End();
}

ORVEL_REGISTER_COMPONENT(TravelFromDestination) {
    type.Field("maxStartSpeed", &TravelFromDestination::maxStartSpeed)
        .Range(NumberRange::From(0, 1000))
        .Field("startupDistance", &TravelFromDestination::startupDistance)
        .Range(NumberRange::From(0, 1e4))
        .Field("startupCurve", &TravelFromDestination::startupCurve)
        .Field("endDistance", &TravelFromDestination::endDistance)
        .Range(NumberRange::From(0, 1e4))
        .Field("maxEndSpeed", &TravelFromDestination::maxEndSpeed)
        .Range(NumberRange::From(0, 1000))
        .Field("offsetFocus", &TravelFromDestination::offsetFocus);
}

}  // namespace Orvel::Game
