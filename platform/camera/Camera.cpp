/*
 * Converts points between screen, viewport and world space for an orthographic camera, and keeps
 * each world's list of enabled cameras. The viewport is the middle step: screen to world and back
 * are each two conversions chained through it. PixelRect and HalfExtents supply the sizes for both
 * directions, so a change to either moves drawing areas and point conversions together. Enabling
 * and disabling maintain the list from which Main picks.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/camera/ViewRectField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Transform.h"
#include "platform/world/World.h"

namespace Orvel {

namespace {

// Turns a vector about z by the camera's rotation (degrees).
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Math::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A world's enabled cameras, in the order they were enabled.
struct EnabledCameras : Service {
    std::vector<Ref<Camera>> list;
};

}  // namespace

// Uses the world this camera's object belongs to, whereas Main asks the running world, so the
// object must be in a world when this is called.
std::vector<Ref<Camera>>& Camera::Enabled() {
    return GetObject().GetWorld()->GetServices().Get<EnabledCameras>().list;
}

Camera* Camera::Main() {
    const EnabledCameras* cameras = RunningService<EnabledCameras>();
    if (!cameras) return nullptr;
    // The list may still hold references to destroyed cameras, so the first one that resolves is
    // taken.
    for (const auto& camera : cameras->list)
        if (Camera* c = camera.Get()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    // Drop the entries of cameras that died without a disabled call.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c.IsAlive(); });
    // A camera is listed once even if enabled twice. One that was disabled and enabled again goes
    // to the end, and so may no longer be the main camera.
    if (std::find(cameras.begin(), cameras.end(), Ref<Camera>(this)) == cameras.end()) cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c.IsAlive() || c.Get() == this; });
}

ViewRect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    const ViewRect r = PixelRect();
    // A rectangle without height answers 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec2 Camera::HalfExtents() const { return {orthographicSize * Aspect(), orthographicSize}; }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const ViewRect r = PixelRect();
    const float w = r.width != 0 ? r.width : 1.0f;
    const float h = r.height != 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const ViewRect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    const Vec3 eye = t.Position();
    const Vec2 half = HalfExtents();
    // Moves the origin from the corner to the centre and scales to world units. With the default
    // size and a 2048 x 1536 screen, half is (10.24, 7.68), so viewport (1, 0.5) gives the offset
    // (10.24, 0).
    const Vec2 offset{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y};
    const Vec2 world = Rotate(offset, t.Rotation());
    return {eye.x + world.x, eye.y + world.y, eye.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 eye = t.Position();
    const Vec2 half = HalfExtents();
    // Undoes ViewportToWorldPoint in reverse order: take off the eye position, turn back by the
    // negative angle, then scale to 0..1.
    const Vec2 local = Rotate({world.x - eye.x, world.y - eye.y}, -t.Rotation());
    const float hx = half.x != 0 ? half.x : 1.0f;
    const float hy = half.y != 0 ? half.y : 1.0f;
    return {(local.x / hx + 1) * 0.5f, (local.y / hy + 1) * 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    // The incoming z is ignored; the near plane's distance takes its place, so the ray starts at
    // the eye's z plus nearClipPlane.
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), Forward()};
}

ORVEL_REGISTER_COMPONENT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Range(NumberRange::Above(0))
        .Field("rect", &Camera::rect)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("sortAxis", &Camera::sortAxis);
}

}  // namespace Orvel
