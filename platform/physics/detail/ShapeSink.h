#pragma once
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <vector>

#include "platform/math/Vec2.h"

namespace Orvel::detail {

// Collects the Box2D shapes a collider is made of. Degenerate pieces (a box of zero size, a
// sliver of a polygon) are dropped instead of being handed to Box2D, which would replace them
// with a default shape; pieces with non-finite or absurd numbers are refused (Box2D asserts on
// them), which the caller reports.
class ShapeSink {
public:
    void Clear() {
        polygons_.clear();
        circles_.clear();
        edges_.clear();
        refused_ = false;
    }
    // Whether a piece was refused for its numbers since the last Clear.
    bool Refused() const { return refused_; }
    // A convex polygon of 3..8 points in any winding. Returns false when it is degenerate.
    bool AddConvex(const Vec2* points, int count);
    void AddCircle(Vec2 center, float radius);
    void AddEdge(Vec2 a, Vec2 b);

    const std::vector<b2PolygonShape>& Polygons() const { return polygons_; }
    const std::vector<b2CircleShape>& Circles() const { return circles_; }
    const std::vector<b2EdgeShape>& Edges() const { return edges_; }

private:
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;
    bool refused_ = false;
};

// Exact geometric tests on Box2D shapes, without the skin Box2D keeps around polygons.
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB);
// Nearest point of the shape to p (p itself when inside); returns the distance (0 inside).
float ClosestPointOnShape(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 p, b2Vec2& out);
// The radius of the shape's core for exact tests: a circle's radius, 0 for polygons and edges.
float CoreRadius(const b2Shape& shape);
// Box2D's distance between the two proxies of the input, from a fresh simplex (radii not applied).
b2DistanceOutput Distance(b2DistanceInput input);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace Orvel::detail
