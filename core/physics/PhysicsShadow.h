#pragma once
#include <optional>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class SpriteRenderer;
}

namespace Orvel::Core {

class PhysicsObject;

// The shadow of a depth physics object (a child sprite of it): it stays on the object's floor
// point and shrinks from its size on the floor to a fifth of it at the room's wall height.
class PhysicsShadow : public Component {
public:
    static constexpr float kSmallestShare = 0.2f;

    Ref<PhysicsObject> physicsObject;  // the nearest one above when not set
    bool onlyShowOnGround = true;      // hidden while the object is over a surface it does not pass
    bool showForFrozen = true;

    PhysicsObject* GetPhysicsObject() const { return physicsObject.Get(); }
    void UpdatePosition();
    bool IsShown() const { return shown_.value_or(false); }

    void OnCreate() override;
    void OnEnable() override { UpdatePosition(); }
    void OnLateUpdate() override;

    Vec3 offset{};
    Vec3 minScale{};
    Vec3 maxScale{};

private:
    Ref<SpriteRenderer> renderer_;
    std::optional<bool> shown_;
};

}  // namespace Orvel::Core
