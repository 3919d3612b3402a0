#pragma once
// Keeps a resolver's skin in step with a sprite swapped under it, so its deformed sprite and its
// bounds match the new sprite in the frame of the change.
#include "platform/render/SpriteSkin.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core::SpriteSwitcherUtil {

// The object's skin, or null.
SpriteSkin* GetSkin(SceneObject& object);
// Nothing without a skin, without a renderer on its object or without a sprite shown; else the
// skin forgets its pose and works its bounds out again now. `activeObject` is not used.
void RefreshSkinAndBounds(SpriteSkin* skin, SceneObject* activeObject = nullptr);

}  // namespace Orvel::Core::SpriteSwitcherUtil
