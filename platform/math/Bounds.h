#pragma once
#include <algorithm>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Orvel {

// An axis-aligned box in world space, given by its centre and extents (half sizes) in x, y and
// z, as colliders and renderers report it. Flat things have zero extent in z.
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

    // In x and y, edges included.
    constexpr bool Contains(Vec2 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // In x and y, touching counts.
    constexpr bool Intersects(const Bounds& o) const {
        Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return lo.x <= ohi.x && olo.x <= hi.x && lo.y <= ohi.y && olo.y <= hi.y;
    }
    // Grows in x and y to take in the point.
    void Encapsulate(Vec2 p) {
        Vec3 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), lo.z}, {std::max(hi.x, p.x), std::max(hi.y, p.y), hi.z});
    }
};

}  // namespace Orvel
