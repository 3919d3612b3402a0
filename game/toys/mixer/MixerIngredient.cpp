/*
 * Completes a piece's links to its own components and measures its height for the mixer's full
 * test.
 */
#include "game/toys/mixer/MixerIngredient.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

void MixerIngredient::OnCreate() {
    // Links already set are kept. One that cannot be found stays empty: Mixer passes over a
    // template without a renderer, and leaves a piece without a body out of the full test.
    if (!renderer) renderer.Reset(GetObject().GetComponent<SpriteRenderer>());
    if (!collider) collider.Reset(GetObject().GetComponent<Collider>());
    if (!rigidbody) rigidbody.Reset(GetObject().GetComponent<Rigidbody>());
}

float MixerIngredient::GetTopPosition() const {
    const float y = GetTransform().Position().y;
    const SpriteRenderer* shown = renderer.Get();
    // At y = 2 with a sprite 0.5 high the result is 2.5.
    return shown ? y + shown->GetBounds().Size().y : y;
}

ORVEL_REGISTER_COMPONENT(MixerIngredient) {
    type.Field("renderer", &MixerIngredient::renderer)
        .Field("collider", &MixerIngredient::collider)
        .Field("rigidbody", &MixerIngredient::rigidbody)
        .Field("color", &MixerIngredient::color)
        .Field("multiColored", &MixerIngredient::multiColored);
}

// The marker has nothing to set; Mixer only asks whether it is present.
ORVEL_REGISTER_COMPONENT(MixerItem) {}

}  // namespace Orvel::Game
