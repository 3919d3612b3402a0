/*
 * Sets a tiled sprite's height from the vertical gap to its target. OnCreate has to run first, as
 * it finds the renderer that Refresh resizes; without a renderer or target, Refresh leaves the
 * size alone.
 */
#include "core/sprites/SpriteTileResize.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

namespace {
// The renderer's own limit on a tiled size.
constexpr float kMaxHeight = 10000.0f;
}  // namespace

void SpriteTileResize::OnCreate() {
    renderer_.Reset(GetObject().GetComponent<SpriteRenderer>());
    if (SpriteRenderer* r = renderer_.Get()) r->drawMode = SpriteDrawMode::Tiled;
}

void SpriteTileResize::OnEnable() {
    if (!isDynamic) Refresh();
}

void SpriteTileResize::OnLateUpdate() {
    if (isDynamic) Refresh();
}

void SpriteTileResize::Refresh() {
    SpriteRenderer* r = renderer_.Get();
    const Transform* t = target.Get();
    if (!r || !t) return;
    const float height = GetTransform().Position().y - t->Position().y;
    // From y 5 to a target at y 2 gives 3; a target at y 7 gives -2, clamped to 0. NaN would pass
    // through std::clamp, hence the finite test.
    r->size.y = std::isfinite(height) ? std::clamp(height, 0.0f, kMaxHeight) : 0.0f;
}

ORVEL_REGISTER_COMPONENT(SpriteTileResize) {
    type.Field("target", &SpriteTileResize::target).Field("isDynamic", &SpriteTileResize::isDynamic);
}

}  // namespace Orvel::Core
