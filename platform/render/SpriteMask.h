#pragma once
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Orvel {

// The shape of a sprite in which renderers set to be visible inside a mask show, and outside
// of which those set to be visible outside show: the texels whose alpha is above the cutoff.
// A mask under a sorting group acts only on renderers in that group; any other acts on all.
class SpriteMask : public Component {
public:
    SpritePtr sprite;
    float alphaCutoff = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    // The sprite cut to its shape: opaque where the alpha is above the cutoff, clear elsewhere.
    // Made again only when the sprite or the cutoff changes.
    const SpritePtr& Shape();

private:
    friend class Renderer;
    int registryIndex_ = -1;
    SpritePtr shapeOf_;
    float shapeCutoff_ = -1;
    SpritePtr shape_;
};

}  // namespace Orvel
