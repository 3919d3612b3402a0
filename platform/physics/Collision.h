#pragma once
#include <array>

#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

namespace Orvel {

class Collider;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec2 point{};
    // Points from the other collider into the receiving one (up for a box landing on a floor).
    Vec2 normal{};
    float separation = 0;  // negative when the shapes overlap
};

// What a collision enter or exit call is told. "Other" is the collider on the far side.
struct Collision {
    static constexpr int kMaxContacts = 2;

    Ref<Collider> collider;        // the other collider
    Ref<Rigidbody> rigidbody;      // the other collider's body, if it has one
    Ref<Transform> transform;      // the other collider's transform
    Ref<Collider> otherCollider;   // the receiving side's own collider
    Ref<Rigidbody> otherRigidbody; // the receiving side's own body
    Vec2 relativeVelocity{};       // the other body's velocity minus the receiving one's, at the start
    int contactCount = 0;          // 0 for an exit
    std::array<ContactPoint, kMaxContacts> contacts{};
};

}  // namespace Orvel
