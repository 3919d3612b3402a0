#include "core/foundation/CameraHelper.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/world/World.h"

namespace Orvel::Core {

namespace {

struct ViewCache {
    CameraHelper::MainCameraSource source;
    bool valid = false;
    uint64_t frame = 0;
    const World* world = nullptr;
    Bounds bounds;
};

ViewCache& Cache() {
    static ViewCache cache;
    return cache;
}

}  // namespace

void CameraHelper::SetMainCameraSource(MainCameraSource source) {
    ViewCache& cache = Cache();
    cache.source = std::move(source);
    cache.valid = false;
}

Vec2 CameraHelper::Size(const CameraView& camera) {
    if (!camera.orthographic) {
        Log::Error("Camera is not orthographic! (", camera.name, ")");
        return {1.0f, 1.0f};
    }
    return {2.0f * camera.orthographicSize * camera.Aspect(), 2.0f * camera.orthographicSize};
}

Bounds CameraHelper::GetWorldBounds() {
    ViewCache& cache = Cache();
    const uint64_t frame = Time::FrameCount();
    const World* world = World::Current();
    if (cache.valid && cache.frame == frame && cache.world == world) return cache.bounds;
    Bounds bounds;
    if (cache.source) {
        if (std::optional<CameraView> camera = cache.source()) {
            const float size = camera->orthographicSize;
            bounds = Bounds::FromCenterExtents({camera->position.x, camera->position.y, 0.0f},
                                               {size * camera->Aspect(), size, 0.0f});
        }
    }
    cache.valid = true;
    cache.frame = frame;
    cache.world = world;
    cache.bounds = bounds;
    return bounds;
}

bool CameraHelper::Intersects(const Bounds& bounds) {
    const Bounds view = GetWorldBounds();
    const Vec3 a0 = view.Min(), a1 = view.Max();
    const Vec3 b0 = bounds.Min(), b1 = bounds.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

}  // namespace Orvel::Core
