#pragma once
#include <functional>
#include <optional>

#include "core/foundation/Bounds.h"
#include "core/foundation/CameraView.h"
#include "platform/math/Vec2.h"

namespace Orvel::Core {

class CameraHelper {
public:
    // Tells the helpers where the main camera is read from; none means there is no main camera.
    using MainCameraSource = std::function<std::optional<CameraView>()>;
    static void SetMainCameraSource(MainCameraSource source);

    // The size of an orthographic camera's view in world units (width, height). A camera that is
    // not orthographic logs the error "Camera is not orthographic!" and gives (1, 1).
    static Vec2 Size(const CameraView& camera);

    // The main camera's view as bounds: centre (x, y, 0), extents (size × aspect, size, 0).
    // Computed at most once per frame. Without a main camera, empty bounds at the origin.
    static Bounds GetWorldBounds();
    // The view bounds and the given bounds overlap in x, y and z; touching counts.
    static bool Intersects(const Bounds& bounds);
};

}  // namespace Orvel::Core
