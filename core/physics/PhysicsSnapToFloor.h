#pragma once
#include "core/physics/PhysicsObject.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Stays on a physics object's floor point (its own z kept), for instance a shadow.
class PhysicsSnapToFloor : public Component {
public:
    Ref<PhysicsObject> target;

    void OnLateUpdate() override;
};

}  // namespace Orvel::Core
