#pragma once
// The range of numbers the physics hands to Box2D. Box2D asserts on non-finite values and on
// shapes it cannot build, and loses all precision long before float's limits; nothing in a play
// room is anywhere near these.
#include <cmath>

#include "platform/math/Vec2.h"

namespace Orvel {
class Component;
}

namespace Orvel::detail {

constexpr float kMaxCoordinate = 1.0e5f;  // positions, offsets, points, sizes, radii, in units
constexpr float kMaxSpeed = 1.0e6f;       // units or degrees per second
constexpr float kMaxForce = 1.0e12f;      // forces, impulses, torques, masses, scales of gravity

inline bool InRange(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
inline bool InRange(Vec2 v, float limit) { return InRange(v.x, limit) && InRange(v.y, limit); }

// True when the value is in range; otherwise logs an error naming the component's type, its
// object and the field, and returns false so the caller leaves things as they were.
bool Accept(const Component& owner, const char* field, float value, float limit);
bool Accept(const Component& owner, const char* field, Vec2 value, float limit);
// The same for a call with no component at hand (the static queries).
bool Accept(const char* what, Vec2 value, float limit);

}  // namespace Orvel::detail
