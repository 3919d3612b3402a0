/*
 * Keeps a collider's settings and passes changes on to the physics module that builds its Box2D
 * fixtures. Enabling finds the world's module and registers there; while the collider is not
 * registered, setters just store values, which the fixtures take when they are built. Point
 * queries have the module sync transforms first, then walk the fixtures.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Limits.h"
#include "platform/physics/detail/ShapeSink.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {
namespace {
// Raised by each construction, so a collider created later has a higher serial.
uint64_t g_nextSerial = 1;
}

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    // Normally gone already: a collider is disabled before it is destroyed.
    if (module_ && index_ >= 0) module_->RemoveCollider(*this);
}

int Collider::Layer() const { return GetObject().Layer(); }

void Collider::OnEnable() {
    World* world = GetObject().GetWorld();
    if (!world) return;
    module_ = &world->GetModule<PhysicsWorld>();
    module_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (module_) module_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    // Stored before the module is told, since attaching and rebuilding shapes both read this flag.
    isTrigger_ = trigger;
    if (module_ && index_ >= 0) module_->ColliderTriggerChanged(*this);
}

void Collider::SetOffset(Vec2 offset) {
    if (!detail::Accept(*this, "offset", offset, detail::kMaxCoordinate)) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!detail::Accept(*this, "friction", friction, detail::kMaxForce)) return;
    friction_ = friction;
    // Written straight to the live fixtures without a rebuild; a later rebuild reads the stored
    // value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider::SetBounciness(float bounciness) {
    if (!detail::Accept(*this, "bounciness", bounciness, detail::kMaxForce)) return;
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider::ShapeChanged() {
    // A negative index means the collider is not in the module's list; the change then waits until
    // shapes are next built.
    if (module_ && index_ >= 0) module_->ColliderShapeChanged(*this);
}

Bounds Collider::GetBounds() const {
    const Transform& t = GetObject().GetTransform();
    Bounds b = ComputeBounds(t.LocalToWorld());
    b.center.z = t.Position().z;  // flat: no extent in depth
    return b;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    if (!module_ || index_ < 0 || !detail::InRange(worldPoint, detail::kMaxCoordinate)) return false;
    module_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(detail::ToB2(worldPoint))) return true;
    return false;
}

Vec2 Collider::ClosestPoint(Vec2 worldPoint) const {
    if (!module_ || index_ < 0 || !detail::InRange(worldPoint, detail::kMaxCoordinate)) return worldPoint;
    module_->SyncTransforms();
    // With no fixtures the loop leaves bestPoint at the given point; on a tie the strict
    // comparison keeps the earlier fixture.
    float best = INFINITY;
    b2Vec2 bestPoint = detail::ToB2(worldPoint);
    for (b2Fixture* f : fixtures_) {
        b2Vec2 q;
        float d = detail::ClosestPointOnShape(*f->GetShape(), 0, f->GetBody()->GetTransform(), detail::ToB2(worldPoint), q);
        if (d < best) {
            best = d;
            bestPoint = q;
        }
    }
    return detail::FromB2(bestPoint);
}

}  // namespace Orvel
