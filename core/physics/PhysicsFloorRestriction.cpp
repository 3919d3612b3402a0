#include "core/physics/PhysicsFloorRestriction.h"

#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void PhysicsFloorRestriction::OnCreate() { object_ = GetObject().GetComponent<PhysicsObject>(); }

void PhysicsFloorRestriction::OnLateUpdate() {
    PhysicsObject* o = object_.Get();
    if (!o || !o->isRemoteControlled()) return;
    Vec2 floor = o->fallingOntoPosition();
    o->OverrideFallingPosition({floor.x, Math::Clamp(floor.y, range.x, range.y)});
}

}  // namespace Orvel::Core
