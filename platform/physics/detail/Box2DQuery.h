#pragma once
// Lambdas as Box2D's query and ray callbacks, and the collider a fixture belongs to.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>

namespace Orvel {
class Collider;
class Rigidbody;
}

namespace Orvel::detail {

// A fixture lives only while its collider is live: both go when the collider leaves the world.
inline Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }
// The Rigidbody of a body, or nullptr for a collider's own static body.
inline Rigidbody* RigidbodyOf(b2Body* body) { return reinterpret_cast<Rigidbody*>(body->GetUserData().pointer); }

template <class F>
class AreaQuery : public b2QueryCallback {
public:
    explicit AreaQuery(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        f_(fixture);
        return true;
    }

private:
    F f_;
};

// Calls f for every fixture whose broad-phase box overlaps `box`.
template <class F>
void QueryArea(b2World& world, const b2AABB& box, F f) {
    AreaQuery<F> query(std::move(f));
    world.QueryAABB(&query, box);
}

template <class F>
class RayQuery : public b2RayCastCallback {
public:
    explicit RayQuery(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        f_(fixture, point, normal, fraction);
        return 1.0f;  // keep going: every collider along the ray is wanted
    }

private:
    F f_;
};

}  // namespace Orvel::detail
