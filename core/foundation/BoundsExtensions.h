#pragma once
#include <cmath>

#include "core/foundation/Bounds.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Orvel::Core {

class BoundsExtensions {
public:
    // Strict: boxes that only touch do not intersect. x and y count, or x and z for 3D bounds.
    static bool Intersects2D(const Bounds& a, const Bounds& b, bool is3DBounds = false) {
        const Vec3 sa = a.Size();
        const Vec3 sb = b.Size();
        if (!(std::fabs(a.center.x - b.center.x) * 2.0f < sa.x + sb.x)) return false;
        if (is3DBounds) return std::fabs(a.center.z - b.center.z) * 2.0f < sa.z + sb.z;
        return std::fabs(a.center.y - b.center.y) * 2.0f < sa.y + sb.y;
    }

    // Inclusive in x and y; z is ignored.
    static bool Contains2D(const Bounds& bounds, Vec3 point) {
        const Vec3 min = bounds.Min();
        const Vec3 max = bounds.Max();
        return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
    }
    static bool Contains2D(const Bounds& bounds, Vec2 point) { return Contains2D(bounds, Vec3(point)); }
};

}  // namespace Orvel::Core
