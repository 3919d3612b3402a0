#pragma once
// Stretches a tiled sprite down to a target (a rope, a pole): its height becomes the distance
// from its own position down to the target's, 0 when the target is above. Once when enabled, or
// every late update when dynamic.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class SpriteTileResize : public Component {
public:
    Ref<Transform> target;
    bool isDynamic = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

    void Refresh();

private:
    Ref<SpriteRenderer> renderer_;
};

}  // namespace Orvel::Core
