/*
 * Shows a sprite through a routine that waits some frames, then sets the sprite and fits the
 * collider to it. Swap stops the pending routines before it starts its own, so the latest request
 * wins.
 */
#include "core/sprites/SpriteSwap.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void SpriteSwap::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    renderer_.Reset(GetObject().GetComponent<SpriteRenderer>());
    collider_.Reset(GetObject().GetComponent<BoxCollider>());
    // Has to happen before Show first replaces the sprite, or the one to go back to would be lost.
    if (!startSprite && renderer_) startSprite = renderer_->sprite;
}

void SpriteSwap::OnEnable() {
    if (forceToStart) StartRoutine(ShowRoutine(true, 1));
}

void SpriteSwap::Swap(bool toStart) {
    Initialize();
    StopAllRoutines();
    StartRoutine(ShowRoutine(toStart, 2));
}

Routine SpriteSwap::ShowRoutine(bool toStart, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    // Needed for the start from OnEnable, which does not initialize; after Swap it returns at
    // once.
    Initialize();
    Show(toStart);
}

void SpriteSwap::Show(bool toStart) {
    SpriteRenderer* renderer = renderer_.Get();
    if (!renderer) return;
    renderer->sprite = toStart ? startSprite : sprite;
    BoxCollider* collider = collider_.Get();
    // Without a sprite there are no bounds, so the collider keeps its size.
    if (!collider || !renderer->sprite) return;
    const Bounds bounds = renderer->sprite->LocalBounds();
    collider->SetSize({bounds.Size().x, bounds.Size().y});
    collider->SetOffset({bounds.center.x, bounds.center.y});
}

ORVEL_REGISTER_COMPONENT(SpriteSwap) {
    type.Field("startSprite", &SpriteSwap::startSprite)
        .Field("sprite", &SpriteSwap::sprite)
        .Field("forceToStart", &SpriteSwap::forceToStart)
        .Operation("Swap", &SpriteSwap::Swap);
}

}  // namespace Orvel::Core
