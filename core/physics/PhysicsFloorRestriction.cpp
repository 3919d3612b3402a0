/*
 * While the physics object beside it is controlled, clamps that object's floor y on each late
 * update.
 */
#include "core/physics/PhysicsFloorRestriction.h"

#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void PhysicsFloorRestriction::OnCreate() { object_ = GetObject().GetComponent<PhysicsObject>(); }

void PhysicsFloorRestriction::OnLateUpdate() {
    PhysicsObject* o = object_.Get();
    if (!o || !o->isRemoteControlled()) return;
    Vec2 floor = o->fallingOntoPosition();
    // The override also moves the body to floor.x and forgets its surface, even when the clamp
    // changes nothing.
    o->OverrideFallingPosition({floor.x, Math::Clamp(floor.y, range.x, range.y)});
}

ORVEL_REGISTER_COMPONENT(PhysicsFloorRestriction) { type.Field("range", &PhysicsFloorRestriction::range); }

}  // namespace Orvel::Core
