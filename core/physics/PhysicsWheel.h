#pragma once
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class PhysicsObject;

// A wheel sprite of a vehicle (its parent) that turns as the vehicle rolls on the ground. In
// the air, or while the vehicle is frozen, it neither turns nor takes note of the movement, so
// on landing it turns the whole way at once.
class PhysicsWheel : public Component {
public:
    Ref<PhysicsObject> belongsTo;
    float radius = 1;

    Vec3 lastPosition() const { return lastPosition_; }
    float lastRotation() const { return lastRotation_; }
    float circumference() const { return circumference_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Vec3 lastPosition_{};
    float lastRotation_ = 0;
    float circumference_ = 0;
};

}  // namespace Orvel::Core
