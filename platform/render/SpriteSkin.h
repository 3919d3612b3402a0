#pragma once
// A rigid sprite skin: the sprite of its object's renderer follows one bone (by default its own
// transform). Its bounds are those of the sprite now shown at the bone's pose, worked out again
// whenever the sprite or the pose changed, so they are right in the frame of a label change.
#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel {

class Sprite;

class SpriteSkin : public Component {
public:
    Ref<Transform> rootBone;  // empty: the skin's own transform

    // World bounds of the skinned sprite (a zero box at the bone without a sprite).
    Bounds GetBounds();
    // Works the bounds out again now.
    void CalculateBounds();
    // Forgets the pose the bounds were made for, so the next look-up works them out again.
    void ResetTransformHash() { transformHash_ = 0; }
    uint32_t TransformHash() const { return transformHash_; }

private:
    Transform& Bone() const;

    Bounds bounds_{};
    const Sprite* boundsSprite_ = nullptr;
    uint32_t transformHash_ = 0;
};

}  // namespace Orvel
