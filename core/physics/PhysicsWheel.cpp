/*
 * Turns a wheel sprite by the distance it has travelled, while its owner is on the ground and not
 * frozen. The circumference is worked out once at creation, so a later change of radius has no
 * effect on it.
 */
#include "core/physics/PhysicsWheel.h"

#include "core/physics/PhysicsObject.h"
#include "core/physics/WheelAutoRotate.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void PhysicsWheel::OnCreate() {
    circumference_ = radius * WheelAutoRotate::kTwoPi;
    lastPosition_ = GetTransform().Position();
    if (!belongsTo)
        Log::Error("PhysicsWheel on '", GetObject().Name(), "': field 'belongsTo' is not set; it never turns");
}

// Takes the position again, so that placement between creation and the first frame does not count
// as rolling.
void PhysicsWheel::OnFirstFrame() { lastPosition_ = GetTransform().Position(); }

void PhysicsWheel::OnLateUpdate() {
    PhysicsObject* owner = belongsTo.Get();
    if (!owner || owner->isFrozen() || owner->height() > 0) return;
    lastRotation_ = WheelAutoRotate::Roll(GetTransform(), lastPosition_, circumference_);
}

ORVEL_REGISTER_COMPONENT(PhysicsWheel) {
    type.Field("belongsTo", &PhysicsWheel::belongsTo).Field("radius", &PhysicsWheel::radius).Range(NumberRange::From(0, 1e4));
}

}  // namespace Orvel::Core
