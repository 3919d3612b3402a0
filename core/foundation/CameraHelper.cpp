/*
 * Reduces the main camera's view to a flat box at z = 0 and tests other boxes against it. The box
 * is kept by the running world for one frame, so a camera moved after the first query is seen only
 * in the next frame.
 */
#include "core/foundation/CameraHelper.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/services/Services.h"

namespace Orvel::Core {

namespace {

// The main camera's view bounds of one world, for the frame they were computed in.
struct ViewCache : Service {
    // Without this, the initial frame value 0 would pass for a cached result while the frame count
    // is 0.
    bool valid = false;
    uint64_t frame = 0;
    Bounds bounds;
};

Bounds ComputeWorldBounds() {
    Bounds bounds;
    if (const Camera* camera = Camera::Main()) {
        const Vec3 position = camera->GetTransform().Position();
        const Vec2 half = camera->HalfExtents();
        bounds = Bounds::FromCenterExtents({position.x, position.y, 0.0f}, {half.x, half.y, 0.0f});
    }
    return bounds;
}

}  // namespace

Vec2 CameraHelper::Size(const Camera& camera) { return camera.HalfExtents() * 2.0f; }

Bounds CameraHelper::GetWorldBounds() {
    ViewCache* cache = RunningService<ViewCache>();
    if (!cache) return ComputeWorldBounds();
    const uint64_t frame = Time::FrameCount();
    if (cache->valid && cache->frame == frame) return cache->bounds;
    cache->valid = true;
    cache->frame = frame;
    cache->bounds = ComputeWorldBounds();
    return cache->bounds;
}

bool CameraHelper::Intersects(const Bounds& bounds) {
    const Bounds view = GetWorldBounds();
    const Vec3 a0 = view.Min(), a1 = view.Max();
    const Vec3 b0 = bounds.Min(), b1 = bounds.Max();
    // The view has no depth, so a box must reach z = 0 to count: one spanning z 1 to 2 fails
    // wherever it lies in x and y.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

}  // namespace Orvel::Core
