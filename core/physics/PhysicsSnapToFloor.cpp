/*
 * Moves its object to the x and y of the target's floor point in late update, keeping its own z;
 * without a target it stays put.
 */
#include "core/physics/PhysicsSnapToFloor.h"

#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void PhysicsSnapToFloor::OnLateUpdate() {
    PhysicsObject* t = target.Get();
    if (!t) return;
    Vec3 ground = t->GetGroundPosition3D();
    Transform& own = GetTransform();
    own.SetPosition({ground.x, ground.y, own.Position().z});
}

ORVEL_REGISTER_COMPONENT(PhysicsSnapToFloor) { type.Field("target", &PhysicsSnapToFloor::target); }

}  // namespace Orvel::Core
