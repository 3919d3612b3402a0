/*
 * Moves a camera towards a followed transform once per frame, through a hook the rig holds on its
 * world's camera stage while enabled. Each axis closes its own share of the gap, and z is left
 * alone.
 */
#include "platform/camera/CameraRig.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel {

namespace {
// The share of the remaining way covered in dt for a damping time.
float Step(float damping, float dt) {
    // A step without time moves nothing, even with zero damping.
    if (damping <= 0 || dt <= 0) return dt <= 0 ? 0.0f : 1.0f;
    // The share left shrinks by powers, so the result does not depend on the frame rate: with
    // damping 1, a step of 0.5 s covers 0.9, and two of them leave 0.1 * 0.1 = 0.01.
    return 1.0f - std::pow(CameraRig::kShareLeft, dt / damping);
}
}  // namespace

Camera* CameraRig::TargetCamera() const { return camera ? camera.Get() : Camera::Main(); }

void CameraRig::ForcePosition(Vec3 position) {
    Camera* c = TargetCamera();
    if (!c) return;
    Transform& t = c->GetTransform();
    t.SetPosition({position.x, position.y, t.Position().z});
}

void CameraRig::SnapToTarget() {
    if (follow) ForcePosition(follow->Position());
}

void CameraRig::Follow(float dt) {
    Camera* c = TargetCamera();
    if (!c || !follow) return;
    Transform& t = c->GetTransform();
    Vec3 at = t.Position(), target = follow->Position();
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    float fx = Step(xDamping, dt), fy = Step(yDamping, dt);
    Vec3 next{at.x + (target.x - at.x) * fx, at.y + (target.y - at.y) * fy, at.z};
    if (next.x != at.x || next.y != at.y) t.SetPosition(next);
}

void CameraRig::OnEnable() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    Ref<CameraRig> self(this);
    // The hook holds a Ref, not `this`, so a call after the rig is gone does nothing.
    hook_ = world->AddHook(FrameStage::Camera, 0, [self](float dt) {
        if (CameraRig* rig = self.Get()) rig->Follow(dt);
    });
}

void CameraRig::OnDisable() {
    if (World* world = GetObject().GetWorld()) world->RemoveHook(hook_);
    hook_ = 0;
}

ORVEL_REGISTER_COMPONENT(CameraRig) {
    type.Field("follow", &CameraRig::follow)
        .Field("camera", &CameraRig::camera)
        .Field("xDamping", &CameraRig::xDamping)
        .Field("yDamping", &CameraRig::yDamping)
        .Operation("SnapToTarget", &CameraRig::SnapToTarget);
}

}  // namespace Orvel
