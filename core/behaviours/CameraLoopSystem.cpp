/*
 * Takes the area's bounds once at creation, so later moves of the collider go unnoticed, and fits
 * the camera's viewport to them on each late update.
 */
#include "core/behaviours/CameraLoopSystem.h"

#include "platform/camera/Camera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace Orvel::Core {

void CameraLoopSystem::OnCreate() {
    if (Collider* c = area.Get()) areaBounds_ = c->GetBounds();
}

void CameraLoopSystem::OnLateUpdate() {
    Camera* camera = cameraMain.Get();
    if (!camera) return;
    const float left = camera->WorldToViewportPoint(areaBounds_.Min()).x;
    const float right = camera->WorldToViewportPoint(areaBounds_.Max()).x;
    if (left > 0) {
        // With left at 0.25, the rect starts at 0.25 and is 0.75 wide.
        ViewRect r = camera->rect;
        camera->rect = {left, r.y, 1 - left, r.height};
        isClipped_ = true;
    } else if (right <= 0 && isClipped_) {
        // The flag limits this reset to once after a clipping.
        camera->rect = {0, 0, 1, 1};
        isClipped_ = false;
    }
}

ORVEL_REGISTER_COMPONENT(CameraLoopSystem) {
    type.Field("area", &CameraLoopSystem::area).Field("cameraMain", &CameraLoopSystem::cameraMain);
}

}  // namespace Orvel::Core
