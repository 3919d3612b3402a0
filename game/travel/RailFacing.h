#pragma once
// Facing of the side-view train's parts in the plane: a right vector (the way it runs) and an up
// vector (away from the rail). Up is the right vector turned a quarter left, or the mirror of that
// when the train rides upside down; the mirror is the object's flip about x.
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game::RailFacing {

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline Vec2 Normalized(Vec2 v) { return v.SqrLength() < 1e-10f ? Vec2{} : v.Normalized(); }

inline bool IsMirrored(const Transform& t) { return std::cos(t.LocalEulerAngles().x * Math::kDegToRad) < 0; }
inline Vec2 Right(const Transform& t) { return t.Right(); }
inline Vec2 Up(const Transform& t) { return IsMirrored(t) ? -t.Up() : t.Up(); }

// Faces `right`, mirrored when `up` lies clockwise of it.
inline void Apply(Transform& t, Vec2 right, Vec2 up) {
    if (right.SqrLength() <= 0) return;
    const bool mirrored = Cross(right, up) < 0;
    Vec3 euler = t.LocalEulerAngles();
    euler.x = mirrored ? 180.0f : 0.0f;
    t.SetLocalEulerAngles(euler);
    t.SetRotation(std::atan2(right.y, right.x) * Math::kRadToDeg);
}

// The smallest turn from one vector to another, applied to a second one; right round, none (the
// caller mirrors instead).
inline Vec2 TurnedAlike(Vec2 from, Vec2 to, Vec2 other, bool& rightRound) {
    const float dot = Vec2::Dot(from, to);
    rightRound = dot < -0.9999f;
    return rightRound ? other : Rotate(other, std::atan2(Cross(from, to), dot));
}

// Points the part along `right` by the smallest turn; pointed right round it keeps its up vector
// and is mirrored, as a toy turned to run the other way.
inline void SetRight(Transform& t, Vec2 right) {
    right = Normalized(right);
    if (right.SqrLength() == 0) return;
    bool rightRound = false;
    const Vec2 up = TurnedAlike(t.Right(), right, Up(t), rightRound);
    Apply(t, right, up);
}

// Turns the part by the smallest rotation that takes its up vector to `up`: the way it faces turns
// with it, and an up vector turned right round mirrors the part rather than turning it to face back.
inline void SetUp(Transform& t, Vec2 up) {
    up = Normalized(up);
    if (up.SqrLength() == 0) return;
    bool rightRound = false;
    const Vec2 right = TurnedAlike(Up(t), up, t.Right(), rightRound);
    Apply(t, right, up);
}

// The up vector turned towards `target` by at most maxRadians (all the way when maxRadians <= 0).
inline Vec2 TurnTowards(Vec2 from, Vec2 target, float maxRadians) {
    if (maxRadians <= 0) return target;
    const float angle = std::atan2(Cross(from, target), Vec2::Dot(from, target));
    if (std::fabs(angle) <= maxRadians) return target;
    return Rotate(from, angle > 0 ? maxRadians : -maxRadians);
}

}  // namespace Orvel::Game::RailFacing
