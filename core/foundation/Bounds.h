#pragma once
#include "platform/math/Vec3.h"

namespace Orvel::Core {

// An axis-aligned box given by its centre and its extents (half sizes), as colliders and
// renderers report their world bounds.
struct Bounds {
    Vec3 center{};
    Vec3 extents{};

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromCenterExtents(Vec3 center, Vec3 extents) {
        Bounds b;
        b.center = center;
        b.extents = extents;
        return b;
    }
    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Orvel::Core
