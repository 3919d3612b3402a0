/*
 * Ties sprite renderers, sorting groups and masks to their world's Renderer: enabling adds them,
 * disabling removes them if the world still has a renderer. It also works out the geometry drawn
 * from a sprite: its size, its world bounds, and the cut-out sprite a mask uses, which is kept
 * until its inputs change.
 */
#include "platform/render/DrawSequence.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel {

uint64_t NextDrawSequence() {
    // Sprite renderers and sorting groups draw from this one counter, so their numbers can be
    // compared with each other and the one constructed later has the higher.
    static uint64_t next = 1;
    return next++;
}

SpriteRenderer::SpriteRenderer() : sequence_(NextDrawSequence()) {}

void SpriteRenderer::OnEnable() {
    if (World* world = GetObject().GetWorld()) world->GetModule<Renderer>().Add(*this);
}

void SpriteRenderer::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Remove(*this);
}

const SpritePtr& SpriteMask::Shape() {
    if (shapeOf_ == sprite && shapeCutoff_ == alphaCutoff) return shape_;
    // The inputs are recorded before the null check, so a missing sprite is remembered as well.
    shapeOf_ = sprite;
    shapeCutoff_ = alphaCutoff;
    shape_.reset();
    if (!sprite) return shape_;
    Image cut = sprite->GetTexture().Pixels();
    // Rounded to the nearest step: a cutoff of 0.5 gives 128, so alpha 129 and up is kept. At 0
    // any non-zero alpha passes, at 1 none does.
    const int threshold = static_cast<int>(alphaCutoff * 255.0f + 0.5f);
    for (int y = 0; y < cut.Height(); ++y)
        for (int x = 0; x < cut.Width(); ++x) {
            Color32 c = cut.Pixel(x, y);
            cut.SetPixel(x, y, c.a > threshold ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0});
        }
    // The whole texture was cut, not just the sprite's region, so region, pivot and scale carry
    // over unchanged and the mask lines up with the sprite.
    shape_ = Sprite::Create(Texture::FromImage(std::move(cut), sprite->GetTexture().Name() + " (mask)"),
                            sprite->Region(), sprite->Pivot(), sprite->PixelsPerUnit(), sprite->Name());
    return shape_;
}

Vec2 SpriteRenderer::DrawnSize() const {
    if (!sprite) return {};
    return drawMode == SpriteDrawMode::Tiled ? size : sprite->Size();
}

Bounds SpriteRenderer::GetBounds() const {
    const Transform& t = GetTransform();
    Vec2 drawn = DrawnSize();
    // This also catches a missing sprite, whose drawn size is empty, before the pivot is read from
    // it.
    if (drawn.x <= 0 || drawn.y <= 0) return Bounds(t.Position(), {});
    Vec2 pivot = sprite->Pivot();
    // The corner is measured from the pivot: width 4 with pivot 0.25 spans -1 to 3, and flipX
    // mirrors that about the pivot to 1 and -3.
    float x0 = -pivot.x * drawn.x, y0 = -pivot.y * drawn.y;
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const Affine2& m = t.LocalToWorld();
    // All four corners are transformed, since under rotation any of them can be the outermost.
    Vec2 first = m.Point({x0 * sx, y0 * sy});
    Bounds b{first, {}};
    b.Encapsulate(m.Point({(x0 + drawn.x) * sx, y0 * sy}));
    b.Encapsulate(m.Point({x0 * sx, (y0 + drawn.y) * sy}));
    b.Encapsulate(m.Point({(x0 + drawn.x) * sx, (y0 + drawn.y) * sy}));
    b.center.z = t.Position().z;  // flat: no extent in depth
    return b;
}

SortingGroup::SortingGroup() : sequence_(NextDrawSequence()) {}

// Enabled groups are known to the renderer, so that a frame looks for groups only on the objects
// that carry one instead of asking every ancestor of every sprite.
void SortingGroup::OnEnable() {
    if (World* world = GetObject().GetWorld()) world->GetModule<Renderer>().Add(*this);
}

void SortingGroup::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Remove(*this);
}

void SpriteMask::OnEnable() {
    if (World* world = GetObject().GetWorld()) world->GetModule<Renderer>().Add(*this);
}

void SpriteMask::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace Orvel
