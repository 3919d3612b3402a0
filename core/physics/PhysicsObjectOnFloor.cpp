/*
 * Passes the physics object's landings on to the derived type while this component is enabled.
 */
#include "core/physics/PhysicsObjectOnFloor.h"

#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void PhysicsObjectOnFloor::OnCreate() { object_ = GetObject().GetComponent<PhysicsObject>(); }

void PhysicsObjectOnFloor::OnEnable() {
    PhysicsObject* o = object_.Get();
    // A non-zero handle means already subscribed; adding again would report each landing twice.
    if (!o || callback_ != 0) return;
    // Captured as a Ref, so a landing after this component's destruction does nothing.
    Ref<PhysicsObjectOnFloor> self(this);
    callback_ = o->AddOnHitGroundCallback([self](bool hitObject) {
        if (PhysicsObjectOnFloor* s = self.Get()) s->OnHitGround(hitObject);
    });
}

void PhysicsObjectOnFloor::OnDisable() {
    if (PhysicsObject* o = object_.Get(); o && callback_ != 0) o->RemoveHitGroundCallback(callback_);
    callback_ = 0;
}

}  // namespace Orvel::Core
