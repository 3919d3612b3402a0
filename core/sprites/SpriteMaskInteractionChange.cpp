/*
 * Writes one mask interaction to the sprite renderers found at creation and then destroys itself,
 * so renderers added later are not touched.
 */
#include "core/sprites/SpriteMaskInteractionChange.h"

#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void SpriteMaskInteractionChange::OnCreate() {
    std::vector<SpriteRenderer*> renderers;
    // False leaves inactive objects out, and their renderers keep the interaction they had.
    GetObject().GetComponentsInChildren<SpriteRenderer>(renderers, false);
    for (SpriteRenderer* r : renderers) r->maskInteraction = maskInteraction;
    if (World* world = GetObject().GetWorld()) world->Destroy(*this);
}

ORVEL_REGISTER_COMPONENT(SpriteMaskInteractionChange) {
    type.Field("maskInteraction", &SpriteMaskInteractionChange::maskInteraction);
}

}  // namespace Orvel::Core
