#pragma once

#include "core/foundation/Bounds.h"
#include "platform/camera/Camera.h"
#include "platform/math/Vec2.h"

namespace Orvel::Core {

class CameraHelper {
public:
    // The size of a camera's view in world units (width, height). Every camera of the engine
    // is orthographic, so there is no other case to report.
    static Vec2 Size(const Camera& camera);

    // The main camera's view as bounds: centre (x, y, 0), extents (size × aspect, size, 0).
    // Computed at most once per frame. Without a main camera, empty bounds at the origin.
    static Bounds GetWorldBounds();
    // The view bounds and the given bounds overlap in x, y and z; touching counts.
    static bool Intersects(const Bounds& bounds);
};

}  // namespace Orvel::Core
