#pragma once
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

// Turns a wheel sprite as it moves: each late update by the distance moved since the last one,
// as a wheel of this radius rolling along its parent's right (clockwise when moving right).
class WheelAutoRotate : public Component {
public:
    static constexpr float kTwoPi = 6.2831855f;

    float radius = 1;

    Vec3 lastPosition() const { return lastPosition_; }
    float lastRotation() const { return lastRotation_; }
    float circumference() const { return circumference_; }

    // Turns `wheel` by the roll from `lastPosition` to where it is now and moves `lastPosition`
    // there. Returns the angle in degrees.
    static float Roll(Transform& wheel, Vec3& lastPosition, float circumference);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Vec3 lastPosition_{};
    float lastRotation_ = 0;
    float circumference_ = kTwoPi;
};

}  // namespace Orvel::Core
