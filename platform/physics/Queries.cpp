// Queries: overlap at a point and of a box, box cast, ray cast. Each first syncs the transforms
// that moved since the last sync (only those), then asks Box2D's broad phase and tests shapes
// exactly. Equal results come in collider creation order. Numbers from outside are checked first.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Box2DQuery.h"
#include "platform/physics/detail/Limits.h"
#include "platform/physics/detail/ShapeSink.h"

namespace Orvel {

using detail::FromB2;
using detail::ToB2;

namespace {
// Box2D cannot cast an infinite ray; nothing in a play scene is this far away.
constexpr float kMaxCastLength = 1.0e5f;
// Bounds the angles given to both box queries. A float steps by whole degrees above 2^23 =
// 8388608, so an angle near this bound has no fraction left.
constexpr float kMaxDegrees = 1.0e7f;

// Any distance but NaN: an infinite one is a cast as far as anything can be.
bool AcceptDistance(const char* what, float distance) {
    // Accept is reached only for NaN. Other distances pass straight through, and the casts settle
    // them: a negative finite one becomes 0 and infinity becomes kMaxCastLength.
    return !std::isnan(distance) || detail::Accept(what, Vec2{distance, 0}, kMaxCastLength);
}
}  // namespace


// Returns how many colliders were written to results, not how many were found, so a short span
// cuts the list without a sign.
int PhysicsWorld::OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask) {
    if (!detail::Accept("Physics.OverlapPoint: point", point, detail::kMaxCoordinate)) return 0;
    SyncTransforms();
    found_.clear();
    b2Vec2 p = ToB2(point);
    b2AABB box;
    // The small margin only gathers candidates from the broad phase; TestPoint decides with the
    // point itself.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    detail::QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = detail::ColliderOf(f);
        // Box2D's TestPoint is false for edge shapes, which have no inside, so a point lying on
        // one does not report it.
        if (Layers::Contains(mask, c->Layer()) && f->TestPoint(p)) found_.push_back(c);
    });
    return FinishOverlaps(results);
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results, LayerMask mask) {
    if (!detail::Accept("Physics.OverlapBox: center", center, detail::kMaxCoordinate) ||
        !detail::Accept("Physics.OverlapBox: size", size, detail::kMaxCoordinate) ||
        !detail::Accept("Physics.OverlapBox: angle", Vec2{angleDegrees, 0}, kMaxDegrees))
        return 0;
    SyncTransforms();
    found_.clear();
    b2PolygonShape shape;
    // SetAsBox takes half sizes. The sign of a size is dropped, and the floor keeps the polygon
    // from collapsing: a size of (0, 4) gives half sizes of 0.00001 and 2.
    shape.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-5f), std::max(std::fabs(size.y) * 0.5f, 1e-5f));
    b2Transform xf(ToB2(center), b2Rot(angleDegrees * Math::kDegToRad));
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    detail::QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = detail::ColliderOf(f);
        if (!Layers::Contains(mask, c->Layer())) return;
        // The upright bounds of a turned box take in more than the box does: a 2 by 2 box at 45
        // degrees has bounds about 2.83 wide. The exact test removes what lies only in those
        // corners.
        if (detail::ShapesOverlap(shape, 0, xf, *f->GetShape(), 0, f->GetBody()->GetTransform())) found_.push_back(c);
    });
    return FinishOverlaps(results);
}

// Colliders already under the box are hits at distance 0. For the rest Box2D's shape cast gives an
// approximate contact, which is then refined with a distance query.
int PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                          std::span<RaycastHit> results, LayerMask mask) {
    if (!detail::Accept("Physics.BoxCast: center", center, detail::kMaxCoordinate) ||
        !detail::Accept("Physics.BoxCast: size", size, detail::kMaxCoordinate) ||
        !detail::Accept("Physics.BoxCast: angle", Vec2{angleDegrees, 0}, kMaxDegrees) ||
        !detail::Accept("Physics.BoxCast: direction", direction, detail::kMaxForce) ||
        !AcceptDistance("Physics.BoxCast: distance", distance))
        return 0;
    SyncTransforms();
    hits_.clear();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxCastLength;
    // Without a direction there is no path, so the cast shrinks to an overlap test at the start
    // and the hits get a zero normal.
    if (dir == Vec2{}) length = 0;
    b2PolygonShape shape;
    shape.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-5f), std::max(std::fabs(size.y) * 0.5f, 1e-5f));
    // Drops the skin Box2D gives polygons, so distances are measured from the box's real faces.
    shape.m_radius = 0;
    b2Transform xf(ToB2(center), b2Rot(angleDegrees * Math::kDegToRad));
    b2Vec2 translation = ToB2(dir * length);
    b2AABB start, end;
    shape.ComputeAABB(&start, xf, 0);
    end.lowerBound = start.lowerBound + translation;
    end.upperBound = start.upperBound + translation;
    b2AABB swept;
    // The box does not turn on its way, so the bounds of both ends together cover the whole path.
    // A 1 by 1 box cast 10 to the right from the origin searches x from -0.5 to 10.5.
    swept.Combine(start, end);
    detail::QueryArea(*b2world_, swept, [&](b2Fixture* f) {
        Collider* c = detail::ColliderOf(f);
        if (!Layers::Contains(mask, c->Layer())) return;
        const b2Transform& fxf = f->GetBody()->GetTransform();
        if (detail::ShapesOverlap(shape, 0, xf, *f->GetShape(), 0, fxf)) {
            b2Vec2 q;
            detail::ClosestPointOnShape(*f->GetShape(), 0, fxf, xf.p, q);
            // An overlap at the start has no surface of first contact: the point is the collider's
            // closest to the box's centre, and the normal faces back along the cast.
            hits_.push_back({c, 0.0f, FromB2(q), -dir});
            return;
        }
        if (length <= 0) return;
        b2ShapeCastInput input;
        // Proxy A is the collider and stands still; proxy B is the box and carries the
        // translation. The code below relies on this order when it takes pointA as the collider's
        // side.
        input.proxyA.Set(f->GetShape(), 0);
        input.proxyA.m_radius = detail::CoreRadius(*f->GetShape());
        input.proxyB.Set(&shape, 0);
        input.proxyB.m_radius = 0;
        input.transformA = fxf;
        input.transformB = xf;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input) || output.lambda > 1.0f) return;
        Vec2 normal = FromB2(output.normal);
        // Keeps the normal facing the caster, so facing below cannot be negative.
        if (Vec2::Dot(normal, dir) > 0) normal = -normal;
        // Box2D stops short of contact by its skin; close the remaining gap exactly.
        float along = output.lambda * length;
        b2Vec2 point = output.point;
        float facing = -Vec2::Dot(normal, dir);
        // facing is the cosine between the normal and the way back. Moving by s closes s * facing
        // of the gap, so a gap of 0.01 at facing 0.5 needs another 0.02. On a grazing hit the
        // division would blow the gap up more than tenfold, so Box2D's result stands.
        if (facing > 0.1f) {
            b2Transform at(xf.p + ToB2(dir * along), xf.q);
            b2DistanceInput gapInput;
            gapInput.proxyA = input.proxyA;
            gapInput.proxyA.m_radius = 0;
            gapInput.proxyB = input.proxyB;
            gapInput.transformA = fxf;
            gapInput.transformB = at;
            b2DistanceOutput gap = detail::Distance(gapInput);
            // The radii are zero in this query, so the gap is measured from the collider's core
            // and its radius comes off here: a core 0.51 away with radius 0.5 leaves 0.01.
            float rest = std::max(0.0f, gap.distance - input.proxyA.m_radius);
            // The cap keeps the hit within the cast, and so its fraction at 1 or less.
            along = std::min(length, along + rest / facing);
            point = gap.pointA;
            // Moves the point from the core out to the rounded surface, towards the box.
            if (input.proxyA.m_radius > 0 && gap.distance > 0)
                point = gap.pointA + (input.proxyA.m_radius / gap.distance) * (gap.pointB - gap.pointA);
        }
        hits_.push_back({c, along, FromB2(point), normal});
    });
    return FinishHits(dir, length, results);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results, LayerMask mask) {
    if (!detail::Accept("Physics.Raycast: origin", origin, detail::kMaxCoordinate) ||
        !detail::Accept("Physics.Raycast: direction", direction, detail::kMaxForce) ||
        !AcceptDistance("Physics.Raycast: distance", distance))
        return 0;
    SyncTransforms();
    hits_.clear();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxCastLength;
    if (dir == Vec2{}) length = 0;
    b2Vec2 p1 = ToB2(origin);
    // A collider around the start is a hit at distance 0, which Box2D's ray cast skips.
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
    detail::QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = detail::ColliderOf(f);
        // A collider made of several shapes can be hit here and again by the ray. FinishHits keeps
        // the nearer hit, which is this one at 0.
        if (Layers::Contains(mask, c->Layer()) && f->TestPoint(p1)) hits_.push_back({c, 0.0f, origin, -dir});
    });
    // Box2D asserts that a ray has a length, so a zero-length cast ends with the test around the
    // start.
    if (length > 0) {
        b2Vec2 p2 = ToB2(origin + dir * length);
        auto report = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = detail::ColliderOf(f);
            if (Layers::Contains(mask, c->Layer())) hits_.push_back({c, fraction * length, FromB2(point), FromB2(normal)});
        };
        // Box2D reports fixtures in no order of distance; the sort in FinishHits provides it.
        detail::RayQuery<decltype(report)> query(report);
        b2world_->RayCast(&query, p1, p2);
    }
    return FinishHits(dir, length, results);
}

int PhysicsWorld::FinishOverlaps(std::span<Collider*> results) {
    // A collider with several fixtures can be in found_ more than once. Sorting by serial puts its
    // entries side by side, which std::unique needs, and makes a short span keep the oldest
    // colliders.
    std::sort(found_.begin(), found_.end(), [](Collider* x, Collider* y) { return x->Serial() < y->Serial(); });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    size_t n = std::min(found_.size(), results.size());
    std::copy_n(found_.begin(), n, results.begin());
    return static_cast<int>(n);
}

int PhysicsWorld::FinishHits(Vec2 direction, float length, std::span<RaycastHit> results) {
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
    size_t n = 0;
    // found_ serves here as the list of colliders already written, so its former content is lost.
    found_.clear();
    for (const Hit& h : hits_) {
        if (n >= results.size()) break;
        // hits_ is sorted by distance, so the first entry of a collider is its nearest and later
        // ones are dropped. Skipped entries use up no place in results.
        if (std::find(found_.begin(), found_.end(), h.collider) != found_.end()) continue;
        found_.push_back(h.collider);
        RaycastHit& out = results[n++];
        out.collider = h.collider;
        out.rigidbody = h.collider->AttachedRigidbody();
        out.transform = &h.collider->GetTransform();
        out.point = h.point;
        out.normal = h.normal;
        out.distance = h.distance;
        out.fraction = length > 0 ? h.distance / length : 0.0f;
    }
    return static_cast<int>(n);
}

}  // namespace Orvel
