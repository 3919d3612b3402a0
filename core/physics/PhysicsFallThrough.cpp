/*
 * Tests an object against a surface's filter by comparing the type names of the object's
 * components.
 */
#include "core/physics/PhysicsFallThrough.h"

#include "platform/scene/SceneObject.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

bool PhysicsFallThrough::IsInFilter(const Transform& objectTransform) const {
    if (filterTypeName.empty()) return true;
    bool has = false;
    for (const auto& c : objectTransform.Owner().Components())
        if (c->TypeName() == filterTypeName) has = true;
    // With isAllowed false the answer flips: an object without the named type passes.
    return has == isAllowed;
}

ORVEL_REGISTER_COMPONENT(PhysicsFallThrough) {
    type.Field("filterTypeName", &PhysicsFallThrough::filterTypeName).Field("isAllowed", &PhysicsFallThrough::isAllowed);
}

}  // namespace Orvel::Core
