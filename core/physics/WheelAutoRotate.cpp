/*
 * Turns the distance a transform moved between two late updates into degrees of rotation. The
 * circumference is computed once in OnCreate, so a later change of radius does not alter the
 * turning.
 */
#include "core/physics/WheelAutoRotate.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

constexpr float kStill = 0.00001f;

}  // namespace

float WheelAutoRotate::Roll(Transform& wheel, Vec3& lastPosition, float circumference) {
    const Vec3 position = wheel.Position();
    const Vec3 d = lastPosition - position;
    const float distance = d.Length();
    const Vec2 direction = distance > kStill ? Vec2{d.x / distance, d.y / distance} : Vec2{};
    const Transform* parent = wheel.Parent();
    const Vec2 right = parent ? parent->Right() : Vec2{1, 0};
    // d points from the new position back to the old one, so a move to the right takes the
    // negative branch: 0.5 to the right with a circumference of 2 gives -0.5 / 2 * 360 = -90
    // degrees.
    float angle = direction.x * right.x + direction.y * right.y > 0 ? distance : -distance;
    // A wheel without size does not turn.
    angle = circumference != 0 ? angle / circumference * 360.0f : 0.0f;
    wheel.SetLocalRotation(wheel.LocalRotation() + angle);
    lastPosition = position;
    return angle;
}

void WheelAutoRotate::OnCreate() {
    circumference_ = radius * kTwoPi;
    lastPosition_ = GetTransform().Position();
}

// Taken again so that a move made since creation is not rolled as one large turn.
void WheelAutoRotate::OnFirstFrame() { lastPosition_ = GetTransform().Position(); }

void WheelAutoRotate::OnLateUpdate() {
    lastRotation_ = Roll(GetTransform(), lastPosition_, circumference_);
}

ORVEL_REGISTER_COMPONENT(WheelAutoRotate) { type.Field("radius", &WheelAutoRotate::radius).Range(NumberRange::From(0, 1e4)); }

}  // namespace Orvel::Core
