#pragma once
// Sets the mask interaction of every active sprite renderer in its object and below once, at
// creation, then removes itself.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteMaskInteractionChange : public Component {
public:
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    void OnCreate() override;
};

}  // namespace Orvel::Core
