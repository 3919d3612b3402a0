#include "platform/render/DrawSequence.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel {

uint64_t NextDrawSequence() {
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

Vec2 SpriteRenderer::DrawnSize() const {
    if (!sprite) return {};
    return drawMode == SpriteDrawMode::Tiled ? size : sprite->Size();
}

SortingGroup::SortingGroup() : sequence_(NextDrawSequence()) {}

void SpriteMask::OnEnable() {
    if (World* world = GetObject().GetWorld()) world->GetModule<Renderer>().Add(*this);
}

void SpriteMask::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace Orvel
