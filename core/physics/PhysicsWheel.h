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
    // Before the late updates that pick objects up: the lift of a pick-up has not reached the
    // object's height yet in that frame and must not count as rolling.
    static constexpr int kExecutionOrder = -10;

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
