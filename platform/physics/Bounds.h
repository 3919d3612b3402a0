/*
 * Stores a world box as centre and half size, and works out its corners on demand for the point,
 * overlap and growth operations.
 */
#pragma once
#include <algorithm>

#include "platform/math/Vec2.h"

namespace Orvel {

// An axis-aligned box in world space.
struct Bounds {
    Vec2 center{};
    Vec2 extents{};  // half the size

    static Bounds FromMinMax(Vec2 min, Vec2 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec2 Size() const { return extents * 2.0f; }
    Vec2 Min() const { return center - extents; }
    Vec2 Max() const { return center + extents; }
    bool Contains(Vec2 p) const {
        Vec2 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // Edges count, so boxes that merely touch, such as x from 0 to 1 and from 1 to 2, intersect.
    bool Intersects(const Bounds& o) const {
        Vec2 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return lo.x <= ohi.x && olo.x <= hi.x && lo.y <= ohi.y && olo.y <= hi.y;
    }
    // A default box is the single point (0, 0), so growing one keeps the origin inside it.
    void Encapsulate(Vec2 p) {
        Vec2 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y)}, {std::max(hi.x, p.x), std::max(hi.y, p.y)});
    }
};

}  // namespace Orvel
