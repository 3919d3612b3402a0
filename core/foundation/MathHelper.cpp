/*
 * Plane and space geometry on lines, each result built as a start point plus a scaled direction.
 * The segment versions clamp that scale, the infinite ones do not.
 */
#include "core/foundation/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvel::Core {

namespace {

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr float kMinLineLength = 0.00001f;

}  // namespace

std::optional<Vec2> MathHelper::FindIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    // The cross product of the two directions: zero when they are parallel or when either pair of
    // points coincides.
    const float d = (b2.x - b1.x) * (a2.y - a1.y) - (b2.y - b1.y) * (a2.x - a1.x);
    if (d == 0.0f) return std::nullopt;
    // The position along b, in lengths of b. For a (0,0) to (2,2) and b (0,2) to (2,0), d is 8 and
    // t is 4 / 8 = 0.5, giving (1,1).
    const float t = ((a2.y - a1.y) * (a1.x - b1.x) - (a1.y - b1.y) * (a2.x - a1.x)) / d;
    return b1 + (b2 - b1) * t;
}

Vec2 MathHelper::GetClosestPointOnFiniteLine(Vec2 point, Vec2 lineStart, Vec2 lineEnd) {
    const Vec2 line = lineEnd - lineStart;
    const float length = line.Length();
    const Vec2 direction = length > kMinLineLength ? line / length : Vec2{};
    // Clamping keeps the result on the segment: from (0,0) to (4,0), point (5,3) projects to 5, is
    // cut to 4 and gives (4,0).
    const float projection = std::clamp(Vec2::Dot(point - lineStart, direction), 0.0f, length);
    return lineStart + direction * projection;
}

Vec3 MathHelper::GetClosestPointOnFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd) {
    const Vec3 line = lineEnd - lineStart;
    const float length = line.Length();
    const Vec3 direction = length > kMinLineLength ? line / length : Vec3{};
    const float projection = std::clamp(Dot(point - lineStart, direction), 0.0f, length);
    return lineStart + direction * projection;
}

Vec3 MathHelper::GetClosestPointOnInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd) {
    const Vec3 v = lineEnd - lineStart;
    const float lengthSqr = v.SqrLength();
    if (lengthSqr < std::numeric_limits<float>::denorm_min()) return lineStart;
    // Dividing by the squared length makes up for v not being normalised, with no square root
    // needed.
    return lineStart + v * (Dot(point - lineStart, v) / lengthSqr);
}

}  // namespace Orvel::Core
