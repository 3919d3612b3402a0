#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or box cast.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider belongs to; empty for a collider without one
    Ref<Transform> transform;  // the collider's own transform
    Vec2 point{};               // where the ray or the cast box first touches the collider
    Vec2 normal{};              // the collider's surface normal there, facing the caster
    float distance = 0;         // along the cast, from its start
    float fraction = 0;         // distance over the cast's length (0 for a zero-length cast)

    explicit operator bool() const { return collider.IsAlive(); }
};

}  // namespace Orvel
