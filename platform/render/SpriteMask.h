#pragma once
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Orvel {

// The shape of a sprite (its alpha) in which renderers set to be visible inside a mask show,
// and outside of which those set to be visible outside show. A mask under a sorting group
// acts only on renderers in that group; any other acts on every renderer.
class SpriteMask : public Component {
public:
    SpritePtr sprite;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    int registryIndex_ = -1;
};

}  // namespace Orvel
