/*
 * Finds an object's skin and makes it recalculate after a sprite swap.
 */
#include "core/sprites/SpriteSwitcherUtil.h"

#include "platform/render/SpriteRenderer.h"

namespace Orvel::Core::SpriteSwitcherUtil {

SpriteSkin* GetSkin(SceneObject& object) { return object.GetComponent<SpriteSkin>(); }

void RefreshSkinAndBounds(SpriteSkin* skin, SceneObject*) {
    if (!skin) return;
    // The renderer is looked up on the skin's own object, not on the one passed in.
    auto* renderer = skin->GetObject().GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    skin->ResetTransformHash();
    skin->CalculateBounds();
}

}  // namespace Orvel::Core::SpriteSwitcherUtil
