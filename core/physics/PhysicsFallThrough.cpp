#include "core/physics/PhysicsFallThrough.h"

#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

bool PhysicsFallThrough::IsInFilter(const Transform& objectTransform) const {
    if (filterTypeName.empty()) return true;
    bool has = false;
    for (const auto& c : objectTransform.Owner().Components())
        if (c->TypeName() == filterTypeName) has = true;
    return has == isAllowed;
}

}  // namespace Orvel::Core
