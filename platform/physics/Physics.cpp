/*
 * Static front door to 2D physics: each call that needs the world looks up the current one's
 * PhysicsWorld and forwards to it, keeping no state here. With no current world, setters do
 * nothing and queries report zero results, so callers need no check of their own.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Orvel {
namespace {
// Looked up again on every call rather than cached, so a change of current world takes effect at
// once.
PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &world->GetModule<PhysicsWorld>() : nullptr;
}
}  // namespace

// The fallback equals the gravity a new PhysicsWorld starts with.
Vec2 Physics::Gravity() {
    PhysicsWorld* p = Current();
    return p ? p->Gravity() : Vec2{0, -9.81f};
}

void Physics::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* p = Current()) p->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

// Without a world the null check makes this false: no pair counts as ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = Current();
    return p && !p->LayersCollide(layerA, layerB);
}

int Physics::OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapPoint(point, results, mask) : 0;
}

// A one-entry buffer is enough, as results come in creation order; the count decides whether that
// entry is used.
Collider* Physics::OverlapPoint(Vec2 point, LayerMask mask) {
    Collider* first[1] = {nullptr};
    return OverlapPoint(point, std::span<Collider*>(first), mask) > 0 ? first[0] : nullptr;
}

int Physics::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapBox(center, size, angleDegrees, results, mask) : 0;
}

int Physics::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                     std::span<RaycastHit> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    return p ? p->BoxCast(center, size, angleDegrees, direction, distance, results, mask) : 0;
}

// The count is dropped: when nothing is hit, the caller gets the entry as RaycastHit's default
// construction left it.
RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit hit[1];
    RaycastAll(origin, direction, distance, std::span<RaycastHit>(hit), mask);
    return hit[0];
}

int Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    return p ? p->RaycastAll(origin, direction, distance, results, mask) : 0;
}

Vec2 Physics::ClosestPoint(Vec2 point, const Collider& collider) { return collider.ClosestPoint(point); }

void Physics::SyncTransforms() {
    if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

}  // namespace Orvel
