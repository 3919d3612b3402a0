#pragma once
#include "core/physics/PhysicsObject.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Base of components that react when the physics object on their object lands.
class PhysicsObjectOnFloor : public Component {
public:
    // hitObject: landed on a surface's top edge rather than on the floor point.
    virtual void OnHitGround(bool hitObject) = 0;

    // Derived types that extend these call them first.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    PhysicsObject* Object() const { return object_.Get(); }

private:
    Ref<PhysicsObject> object_;
    CallbackList<bool>::Handle callback_ = 0;
};

}  // namespace Orvel::Core
