/*
 * Gives a resolver its category and label on enabling, skipping the call when both already match.
 * The component then destroys itself, not its object, even when no resolver is set.
 */
#include "core/sprites/SpriteForcer.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

void SpriteForcer::OnEnable() {
    if (SpriteResolver* r = resolver.Get())
        if (r->GetCategory() != category || r->GetLabel() != label) r->SetCategoryAndLabel(category, label);
    if (World* world = GetObject().GetWorld()) world->Destroy(*this);
}

ORVEL_REGISTER_COMPONENT(SpriteForcer) {
    type.Field("resolver", &SpriteForcer::resolver)
        .Field("category", &SpriteForcer::category)
        .Field("label", &SpriteForcer::label);
}

}  // namespace Orvel::Core
