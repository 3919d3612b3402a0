#pragma once
#include <optional>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Orvel::Core {

class MathHelper {
public:
    // The intersection of the infinite lines through a1, a2 and through b1, b2; none when parallel.
    static std::optional<Vec2> FindIntersection(Vec2 lineAPoint1, Vec2 lineAPoint2, Vec2 lineBPoint1,
                                                Vec2 lineBPoint2);
    // The point of the segment closest to point; a segment shorter than 0.00001 gives its start.
    static Vec2 GetClosestPointOnFiniteLine(Vec2 point, Vec2 lineStart, Vec2 lineEnd);
    static Vec3 GetClosestPointOnFiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd);
    // The point of the infinite line through lineStart and lineEnd closest to point; lineStart
    // when the two points coincide.
    static Vec3 GetClosestPointOnInfiniteLine(Vec3 point, Vec3 lineStart, Vec3 lineEnd);
};

}  // namespace Orvel::Core
