/*
 * Each late update maps the object's world y linearly from heightRange to depthRange and writes
 * the result as its z.
 */
#include "core/physics/FakeDepthContent.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

void FakeDepthContent::OnLateUpdate() {
    const float span = heightRange.y - heightRange.x;
    // The warning comes once per component, and z stays as it was.
    if (span == 0) {
        // Equal ends would divide by zero and give every object a NaN depth.
        if (!warned_)
            Log::Warning("FakeDepthContent on '", GetObject().Name(), "': heightRange needs two different values");
        warned_ = true;
        return;
    }
    Transform& t = GetTransform();
    Vec3 world = t.Position();
    // Heights outside the range get the depth of the nearer end. With heightRange (-2, 2) and
    // depthRange (0, 10), y = 1 gives f = 0.75 and z = 7.5.
    float f = std::clamp((world.y - heightRange.x) / span, 0.0f, 1.0f);
    float z = depthRange.x + (depthRange.y - depthRange.x) * f;
    if (useLocal) {
        Vec3 local = t.LocalPosition();
        if (local.z != z) t.SetLocalPosition({local.x, local.y, z});
    } else if (world.z != z) {
        t.SetPosition({world.x, world.y, z});
    }
}

ORVEL_REGISTER_COMPONENT(FakeDepthContent) {
    type.Field("heightRange", &FakeDepthContent::heightRange)
        .Field("depthRange", &FakeDepthContent::depthRange)
        .Field("useLocal", &FakeDepthContent::useLocal);
}

}  // namespace Orvel::Core
