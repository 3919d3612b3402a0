/*
 * Hands the focus object, the map's bounds and the camera handle to the camera focus system.
 * Disconnecting clears only the followed object; the confine area and the handle stay as they were
 * set.
 */
#include "game/travel/TrackCameraControl.h"

#include "core/foundation/SystemManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

void TrackCameraControl::ConnectToTrain() {
    auto* focus = Core::SystemManager::Get<CameraFocusSystem>();
    Transform* handle = cameraHandle.Get();
    Transform* train = focusObject.Get();
    // The handle is put on the train before the focus system receives it, so the view begins
    // there.
    if (handle && train) handle->SetPosition(train->Position());
    focus->SetAutoObject(train, autoResumeTime);
    if (const Collider* area = areaCollider.Get()) focus->SetConfineArea(area->GetBounds());
    focus->SetHandle(handle, true);
}

void TrackCameraControl::DisconnectFromTrain() {
    // Unlike connecting, this tolerates a missing focus system and then does nothing.
    if (auto* focus = Core::SystemManager::Get<CameraFocusSystem>(false)) focus->SetAutoObject(nullptr, std::nullopt);
}

ORVEL_REGISTER_COMPONENT(TrackCameraControl) {
    type.Field("cameraHandle", &TrackCameraControl::cameraHandle)
        .Field("focusObject", &TrackCameraControl::focusObject)
        .Field("areaCollider", &TrackCameraControl::areaCollider)
        .Field("autoResumeTime", &TrackCameraControl::autoResumeTime)
        .Range(NumberRange::From(0, 3600));
}

}  // namespace Orvel::Game
