// The geometry of the concrete colliders.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/detail/Limits.h"
#include "platform/physics/detail/ShapeSink.h"

namespace Orvel {
namespace {

// Maps each point before comparing, since a turned shape's bounds are not its local bounds turned.
// The offset is added before the map, so callers pass points without it. With no points the result
// is an empty extent at the map's translation.
Bounds BoundsOfPoints(const Affine2& m, const Vec2* points, size_t count, Vec2 offset) {
    if (count == 0) return {{m.tx, m.ty}, {}};
    Vec2 p = m.Point(points[0] + offset);
    Vec2 lo = p, hi = p;
    for (size_t i = 1; i < count; ++i) {
        p = m.Point(points[i] + offset);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Bounds::FromMinMax(lo, hi);
}

// How much a map stretches lengths at most along its axes (for circles).
float MaxAxisScale(const Affine2& m) {
    // A circle stays a circle under uneven scaling and takes the larger stretch: (a, b) = (3, 4)
    // and (c, d) = (0, 2) give 5 and 2, so the radius grows 5 times.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::max(sx, sy);
}

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. The winding, convexity
// and ear tests below rest on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Accepts either winding, as it asks only that the three signs do not disagree. A point on an edge
// gives a zero and counts as inside.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Splits a simple polygon into triangles by ear clipping (counter-clockwise input).
void Triangulate(std::vector<Vec2> poly, std::vector<Vec2>& triangles) {
    // Each round removes a corner or leaves the loop, so the guard is only a second stop; 5
    // corners allow 33 rounds.
    size_t guard = poly.size() * poly.size() + 8;
    while (poly.size() > 3 && guard-- > 0) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            // Straight corners are passed over as well, since their triangle has no area.
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or straight
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                // A corner lying inside the triangle or on its edge means the cut could leave the
                // polygon, so b is no ear.
                if (PointInTriangle(poly[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            // Cutting off the ear removes only its tip b; a and c stay as corners of the smaller
            // polygon, and the search starts again because the indices have shifted.
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple; keep what was found
    }
    // The last three corners are a triangle themselves, so 5 corners give two cuts and this one.
    // After an early break more than three are left and nothing is added.
    if (poly.size() == 3) triangles.insert(triangles.end(), {poly[0], poly[1], poly[2]});
}

// Needs counter-clockwise points, which BuildShapes arranges first. Straight corners pass, since
// only a right turn is refused.
bool IsConvex(const std::vector<Vec2>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]) < 0) return false;
    return true;
}

}  // namespace

// ---- box ----

void BoxCollider::SetSize(Vec2 size) {
    if (!detail::Accept(*this, "size", size, detail::kMaxCoordinate)) return;
    // A negative size means the same box. ShapeChanged comes after the assignment so that it finds
    // the new size.
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

void BoxCollider::BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const {
    Vec2 h = size_ * 0.5f, o = Offset();
    // Each corner is mapped by itself, so a turn, uneven scale or mirror in toBody reaches the
    // shape.
    Vec2 corners[4] = {toBody.Point(o + Vec2{-h.x, -h.y}), toBody.Point(o + Vec2{h.x, -h.y}),
                       toBody.Point(o + Vec2{h.x, h.y}), toBody.Point(o + Vec2{-h.x, h.y})};
    sink.AddConvex(corners, 4);
}

Bounds BoxCollider::ComputeBounds(const Affine2& m) const {
    Vec2 h = size_ * 0.5f;
    // The corners leave the offset out because BoundsOfPoints adds it.
    Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    return BoundsOfPoints(m, corners, 4, Offset());
}

// ---- circle ----

void CircleCollider::SetRadius(float radius) {
    if (!detail::Accept(*this, "radius", radius, detail::kMaxCoordinate)) return;
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CircleCollider::BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const {
    // Uses the same stretch as ComputeBounds, so the shape and its bounds agree under uneven
    // scaling.
    sink.AddCircle(toBody.Point(Offset()), radius_ * MaxAxisScale(toBody));
}

Bounds CircleCollider::ComputeBounds(const Affine2& m) const {
    float r = radius_ * MaxAxisScale(m);
    return Bounds::FromCenterExtents(m.Point(Offset()), {r, r, 0});
}

// Every point in range, or an error naming the first one out and false.
static bool AcceptPoints(const Component& owner, const std::vector<Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        if (!detail::InRange(points[i], detail::kMaxCoordinate)) {
            // The name is built only for a point that is out of range, for example points[2].
            std::string field = "points[" + std::to_string(i) + "]";
            return detail::Accept(owner, field.c_str(), points[i], detail::kMaxCoordinate);
        }
    return true;
}

// ---- polygon ----

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    // All or nothing: one bad point leaves the old list and its shapes as they were.
    if (!AcceptPoints(*this, points)) return;
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const {
    // Fewer than three points enclose no area, so the collider adds no shapes, though
    // ComputeBounds still covers its points.
    if (points_.size() < 3) return;
    // Work in local space, counter-clockwise; the map may mirror, which AddConvex tolerates.
    std::vector<Vec2> poly(points_.begin(), points_.end());
    // Twice the signed area, negative for clockwise points: (0, 0), (0, 1), (1, 1), (1, 0) sum to
    // -2 and are reversed. Both IsConvex and Triangulate depend on this.
    float area2 = 0;
    for (size_t i = 0; i < poly.size(); ++i) area2 += Cross(poly[i], poly[(i + 1) % poly.size()]);
    if (area2 < 0) std::reverse(poly.begin(), poly.end());
    auto mapped = [&](Vec2 p) { return toBody.Point(p + Offset()); };
    // One Box2D polygon must be convex and has a limited number of corners; anything else is cut
    // into triangles.
    if (poly.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(poly)) {
        Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < poly.size(); ++i) pts[i] = mapped(poly[i]);
        sink.AddConvex(pts, static_cast<int>(poly.size()));
        return;
    }
    std::vector<Vec2> triangles;
    Triangulate(std::move(poly), triangles);
    // Three entries in a row form one triangle. An L with 6 corners becomes 4 shapes of one
    // collider, which is why queries must drop repeats.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 tri[3] = {mapped(triangles[i]), mapped(triangles[i + 1]), mapped(triangles[i + 2])};
        sink.AddConvex(tri, 3);
    }
}

Bounds PolygonCollider::ComputeBounds(const Affine2& m) const {
    return BoundsOfPoints(m, points_.data(), points_.size(), Offset());
}

// ---- edge ----

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    if (!AcceptPoints(*this, points)) return;
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const {
    // The chain stays open: 4 points give 3 edges, and the last is not joined to the first.
    // Writing i + 1 on the left avoids size() - 1, which would wrap round for an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        sink.AddEdge(toBody.Point(points_[i] + Offset()), toBody.Point(points_[i + 1] + Offset()));
}

Bounds EdgeCollider::ComputeBounds(const Affine2& m) const {
    return BoundsOfPoints(m, points_.data(), points_.size(), Offset());
}

namespace {
// The settings every collider shares. Shapes are set through their setters so a live collider
// rebuilds its fixtures as it would from code.
// Shapes from data stay within ten thousand units, far from where Box2D's mass sums overflow.
constexpr NumberRange kShapeRange = NumberRange::From(-1e4, 1e4);
// Sizes and radii from data start at 0, although their setters would also take a negative number
// and drop its sign.
constexpr NumberRange kShapeSizeRange = NumberRange::From(0, 1e4);

// A template because each collider has its own definition type, while the fields belong to
// Collider; T must derive from it. Each Range bounds the field named just before it.
template <class T>
void DescribeCollider(ComponentDefinition<T>& type) {
    type.Field("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Field("offset", &Collider::Offset, &Collider::SetOffset)
        .Range(kShapeRange)
        .Field("friction", &Collider::Friction, &Collider::SetFriction)
        .Range(NumberRange::From(0, 1e3))
        .Field("bounciness", &Collider::Bounciness, &Collider::SetBounciness)
        .Range(NumberRange::From(0, 1e3))
        .Operation("SetIsTrigger", &Collider::SetIsTrigger);
}
}  // namespace

ORVEL_REGISTER_COMPONENT(BoxCollider) {
    DescribeCollider(type);
    type.Field("size", &BoxCollider::Size, &BoxCollider::SetSize).Range(kShapeSizeRange);
}

ORVEL_REGISTER_COMPONENT(CircleCollider) {
    DescribeCollider(type);
    type.Field("radius", &CircleCollider::Radius, &CircleCollider::SetRadius).Range(kShapeSizeRange);
}

ORVEL_REGISTER_COMPONENT(PolygonCollider) {
    DescribeCollider(type);
    type.Field("points", &PolygonCollider::Points, &PolygonCollider::SetPoints).Range(kShapeRange);
}

ORVEL_REGISTER_COMPONENT(EdgeCollider) {
    DescribeCollider(type);
    // The range bounds the coordinates as data gives them; SetPoints makes its own check against
    // kMaxCoordinate as well.
    type.Field("points", &EdgeCollider::Points, &EdgeCollider::SetPoints).Range(kShapeRange);
}

}  // namespace Orvel
