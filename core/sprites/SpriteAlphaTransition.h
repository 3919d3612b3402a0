#pragma once
// Fades a renderer to an alpha over a time with an easing, replacing any tween running on it.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Easing.h"

namespace Orvel::Core {

class SpriteAlphaTransition : public Component {
public:
    Ref<SpriteRenderer> renderer;
    EaseType easeType = EaseType::Linear;

    // From the current colour; `from` is not used. A non-finite alpha or time is refused (logged).
    void Perform(float from, float to, float duration);
};

}  // namespace Orvel::Core
