/*
 * Builds, combines and inverts 2D transforms that act on column vectors, with Point applying the
 * translation and Vector leaving it out.
 */
#pragma once
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec2.h"

namespace Orvel {

// A 2D affine map: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then translates: t (5,0), 90 degrees and s (2,1) take the point
    // (1,0) to about (5,2).
    static Affine2 FromTRS(Vec2 t, float rotationDeg, Vec2 s) {
        float r = rotationDeg * Math::kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand map applies first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A map that is nearly flat yields the identity instead of dividing by almost zero.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        // Moves the translation back through the inverted linear part: scale 2 with tx 6 gives
        // scale 0.5 with tx -3.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace Orvel
