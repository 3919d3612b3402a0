/*
 * Builds Box2D shapes from plain points and radii, and measures distances between finished shapes.
 * The Add methods check the numbers first and set refused_ on a bad one, then drop pieces too
 * small to build without setting it. The overlap and closest-point tests both run b2Distance on
 * cores of zero radius and add circle radii themselves, which leaves out the skin of polygons and
 * edges.
 */
#include "platform/physics/detail/ShapeSink.h"

#include <cfloat>
#include <cmath>

#include "platform/physics/detail/Limits.h"

namespace Orvel::detail {
namespace {
// Shapes are placed relative to their body, which is itself within kMaxCoordinate of the origin.
constexpr float kMaxShapeCoordinate = 4 * kMaxCoordinate;
}  // namespace

bool ShapeSink::AddConvex(const Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i)
        if (!InRange(points[i], kMaxShapeCoordinate)) {
            refused_ = true;
            return false;
        }
    // Box2D welds points closer than half a linear slop and needs a hull of three or more
    // with some area; check that here, since it would otherwise substitute a unit box.
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        b2Vec2 p = ToB2(points[i]);
        bool unique = true;
        // Squared distances are compared, so the weld length is squared too; of points that close
        // together, the first is kept.
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(p, pts[j]) < weld * weld) unique = false;
        if (unique) pts[n++] = p;
    }
    if (n < 3) return false;
    float area2 = 0;
    // The shoelace sum gives twice the signed area: (0,0), (1,0), (0,1) sum to 1 for an area of
    // 0.5. Clockwise points make it negative, hence the fabs below.
    for (int i = 0; i < n; ++i) area2 += b2Cross(pts[i], pts[(i + 1) % n]);
    if (std::fabs(area2) < 1e-6f) return false;
    b2PolygonShape shape;
    shape.Set(pts, n);
    if (shape.m_count < 3) return false;
    polygons_.push_back(shape);
    return true;
}

void ShapeSink::AddCircle(Vec2 center, float radius) {
    if (!InRange(center, kMaxShapeCoordinate) || !InRange(radius, kMaxCoordinate)) {
        refused_ = true;
        return;
    }
    if (!(radius > 0)) return;
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius;
    circles_.push_back(shape);
}

void ShapeSink::AddEdge(Vec2 a, Vec2 b) {
    if (!InRange(a, kMaxShapeCoordinate) || !InRange(b, kMaxShapeCoordinate)) {
        refused_ = true;
        return;
    }
    // An edge shorter than the slop is dropped without counting as refused.
    if ((a - b).SqrLength() < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape shape;
    shape.SetTwoSided(ToB2(a), ToB2(b));
    edges_.push_back(shape);
}

float CoreRadius(const b2Shape& shape) { return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f; }

namespace {
void CoreProxy(b2DistanceProxy& proxy, const b2Shape& shape, int child) {
    proxy.Set(&shape, child);
    proxy.m_radius = 0;  // the core only; radii are added by the callers
}
}  // namespace

b2DistanceOutput Distance(b2DistanceInput input) {
    input.useRadii = false;
    b2SimplexCache cache;
    // A count of zero tells b2Distance that there is no earlier simplex to start from.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB) {
    b2DistanceInput input;
    CoreProxy(input.proxyA, a, childA);
    CoreProxy(input.proxyB, b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    // Circles of radius 1 and 2 overlap once their centres are within 3; the small tolerance makes
    // shapes that just touch count as overlapping.
    return Distance(input).distance <= CoreRadius(a) + CoreRadius(b) + 10.0f * FLT_EPSILON;
}

float ClosestPointOnShape(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 p, b2Vec2& out) {
    // Box2D's point test is never true for an edge, so edges go on to the distance query even when
    // p lies on them.
    if (shape.TestPoint(xf, p)) {
        out = p;
        return 0;
    }
    b2DistanceInput input;
    CoreProxy(input.proxyA, shape, child);
    input.proxyB.m_vertices = &p;
    input.proxyB.m_count = 1;
    input.proxyB.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    input.transformA = xf;
    input.transformB = identity;
    b2DistanceOutput output = Distance(input);
    float r = CoreRadius(shape);
    b2Vec2 toP = p - output.pointA;
    float d = toP.Length();
    // For a circle pointA is the centre, so the result is moved out to the rim: radius 2 at the
    // origin and p at (5,0) give (2,0) and distance 3. Polygons and edges have r = 0 and take
    // pointA as it is.
    if (r > 0 && d > FLT_EPSILON) {
        out = output.pointA + (r / d) * toP;
        return d - r;
    }
    out = output.pointA;
    return d;
}

}  // namespace Orvel::detail
