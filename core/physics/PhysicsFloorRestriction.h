#pragma once
#include "core/physics/PhysicsObject.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Keeps a held physics object's floor point between the lowest and highest floor y of `range`.
class PhysicsFloorRestriction : public Component {
public:
    Vec2 range{1, 1};

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Ref<PhysicsObject> object_;
};

}  // namespace Orvel::Core
