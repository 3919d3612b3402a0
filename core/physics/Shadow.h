#pragma once
#include "core/foundation/CallbackList.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel {
class SpriteRenderer;
}

namespace Orvel::Core {

class SelectableContent;

// A shadow for any caster: it follows the anchor sideways, finds the ground below with a ray
// (or stays at its start height), and shrinks with the height above the ground and, optionally,
// with the caster's tilt.
class Shadow : public Component {
public:
    static constexpr float kGroundRayLength = 15.0f;

    Ref<Transform> caster;
    Ref<Transform> anchor;  // the caster when not set
    float minScale = 0.1f;
    float maxDistance = 5.0f;
    bool canFollowGround = true;
    bool isRotationBased = false;
    float rotationScaleFactor = 0.0f;
    LayerMask layerMask = 0;  // the layer named "Ground" when not set

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnCasterSelectChange(bool isSelected);

    // The scale factor for a tilt of the caster (1 without rotation shrinking).
    float TiltFactor() const;

private:
    void Place(float x, float y, float z, float heightAbove, float tilt, bool scaled);

    Ref<SpriteRenderer> renderer_;
    Ref<SelectableContent> selectable_;
    CallbackList<bool>::Handle selectHandle_ = 0;
    Vec3 startScale_{1, 1, 1};
    float startPositionY_ = 0;
    Vec2 startDistance_{};
    Vec3 lastFramePosition_{};
    float casterOffset_ = 0;
    RaycastHit hits_[2];
};

}  // namespace Orvel::Core
