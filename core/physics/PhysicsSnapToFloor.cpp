#include "core/physics/PhysicsSnapToFloor.h"

#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void PhysicsSnapToFloor::OnLateUpdate() {
    PhysicsObject* t = target.Get();
    if (!t) return;
    Vec3 ground = t->GetGroundPosition3D();
    Transform& own = GetTransform();
    own.SetPosition({ground.x, ground.y, own.Position().z});
}

}  // namespace Orvel::Core
