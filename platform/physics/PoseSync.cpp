// Pose sync both ways. Transforms tell the module when their world pose goes stale (see
// PoseWatcher), so a sync visits only those; after a step only the bodies Box2D may have moved
// (the awake list) give their pose back. Box2D sleeps what rests; whatever our side does that
// moves or pushes a body wakes it, and Box2D's own wakes reach the awake list through contacts.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Box2DQuery.h"
#include "platform/physics/detail/Limits.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

using detail::RigidbodyOf;

namespace {

// Rotation in degrees beyond which a float angle has no precision left for a turn.
constexpr float kMaxDegrees = 1.0e7f;

Affine2 PoseOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }

bool NearlyEqual(const Affine2& m, const Affine2& n) {
    constexpr float e = 1e-4f;
    return std::fabs(m.a - n.a) < e && std::fabs(m.b - n.b) < e && std::fabs(m.c - n.c) < e &&
           std::fabs(m.d - n.d) < e && std::fabs(m.tx - n.tx) < e && std::fabs(m.ty - n.ty) < e;
}


bool PoseInRange(const Affine2& m, float degrees) {
    return detail::InRange(Vec2{m.tx, m.ty}, detail::kMaxCoordinate) && detail::InRange(degrees, kMaxDegrees);
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
    if (pendingSync_.empty()) {
        EnsureAttached();
        return;
    }
    // Bodies first: colliders' shapes are placed relative to their bodies. Syncing reads poses
    // and runs no calls, so nothing is queued while the list is walked.
    for (size_t i = 0; i < pendingSync_.size(); ++i) {
        Watched& w = watched_[pendingSync_[i]];
        if (!w.queued) continue;
        if (Rigidbody* rb = w.body.Get(); rb && rb->index_ >= 0) SyncBodyPose(*rb);
    }
    EnsureAttached();
    for (size_t i = 0; i < pendingSync_.size(); ++i) {
        Watched& w = watched_[pendingSync_[i]];
        if (!w.queued) continue;
        w.queued = false;
        SceneObject* o = w.object.Get();
        if (!o) continue;
        o->GetTransform().LocalToWorld();  // read, so the next change is told again
        for (auto& ref : w.colliders)
            if (Collider* c = ref.Get()) SyncColliderPose(*c);
    }
    pendingSync_.clear();
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (rb.index_ < 0) return;
    if (Watched* w = SlotOf(rb.GetTransform()); w && w->queued) SyncBodyPose(rb);
}

void PhysicsWorld::SyncBodyPose(Rigidbody& rb) {
    Transform& t = rb.GetTransform();
    const Affine2& m = t.LocalToWorld();
    float degrees = t.Rotation();
    if (m.tx == rb.seenX_ && m.ty == rb.seenY_ && degrees == rb.seenAngle_) return;
    rb.seenX_ = m.tx;
    rb.seenY_ = m.ty;
    rb.seenAngle_ = degrees;
    if (!PoseInRange(m, degrees)) {
        Log::Error("Rigidbody on '", rb.GetObject().Name(), "': the transform's world pose (", m.tx, ", ", m.ty, ", ",
                   degrees, " degrees) is not finite or out of range; the body keeps its pose");
        return;
    }
    if (rb.dormant_) Revive(rb);
    b2Body* body = rb.body_;
    b2Vec2 p(m.tx, m.ty);
    float angle = degrees * Math::kDegToRad;
    if (p == body->GetPosition() && std::fabs(angle - body->GetAngle()) <= 1e-6f) return;
    body->SetTransform(p, angle);
    NoteProxyMoves(1);
    if (body->GetType() == b2_staticBody)
        WakeNear(*body);
    else
        Wake(rb);
    MarkBodyMoved(rb);
}

void PhysicsWorld::SyncColliderPose(Collider& c) {
    if (!c.body_) return;  // waits for its body
    Transform& t = c.GetTransform();
    const Affine2& world = t.LocalToWorld();
    float degrees = t.Rotation();
    // A pose out of range is not taken: the shape stays where it was, as a body does.
    // An absurd scale is refused when the shape is built.
    if (!PoseInRange(world, degrees)) {
        Log::Error(c.Type().name, " on '", c.GetObject().Name(), "': the transform's world pose (", world.tx, ", ",
                   world.ty, ", ", degrees, " degrees) is not finite or out of range; the shape keeps its pose");
        return;
    }
    bool moved = false;
    if (c.ownsBody_) {
        b2Vec2 p(world.tx, world.ty);
        float angle = degrees * Math::kDegToRad;
        if (p != c.body_->GetPosition() || std::fabs(angle - c.body_->GetAngle()) > 1e-6f) {
            c.body_->SetTransform(p, angle);
            NoteProxyMoves(static_cast<int>(c.fixtures_.size()));
            moved = true;
        }
    }
    Affine2 toBody = PoseOf(c.body_->GetTransform()).Inverse() * world;
    if (!NearlyEqual(toBody, c.toBody_)) {
        RebuildShapes(c);
    } else if (moved) {
        MarkMoved(c);
        WakeAround(c);
    }
}

void PhysicsWorld::Wake(Rigidbody& rb) {
    if (!rb.body_ || rb.body_->GetType() == b2_staticBody) return;
    rb.body_->SetAwake(true);
    ListAwake(rb);
}

void PhysicsWorld::ListAwake(Rigidbody& rb) {
    if (rb.awakeIndex_ >= 0 || !rb.body_) return;
    rb.awakeIndex_ = static_cast<int>(awake_.size());
    awake_.emplace_back(&rb);
}

void PhysicsWorld::DropAwake(Rigidbody& rb) {
    if (rb.awakeIndex_ < 0) return;
    size_t i = static_cast<size_t>(rb.awakeIndex_);
    awake_[i] = awake_.back();
    if (Rigidbody* moved = awake_[i].Get()) moved->awakeIndex_ = rb.awakeIndex_;
    awake_.pop_back();
    rb.awakeIndex_ = -1;
}

// A static body moved or got a new shape: what it touched, and what it touches now, wakes.
// Box2D updates no contact between a static body and a sleeping one.
void PhysicsWorld::WakeNear(b2Body& body) {
    auto wake = [&](b2Body* other) {
        if (other == &body || other->GetType() == b2_staticBody) return;
        if (Rigidbody* rb = RigidbodyOf(other); rb && rb->body_ == other) Wake(*rb);
    };
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) wake(e->other);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            detail::QueryArea(*b2world_, f->GetAABB(child), [&](b2Fixture* g) { wake(g->GetBody()); });
}

// The same for one collider's shapes on a static body (its own, or the shared one of dormant
// bodies, whose other shapes are none of its business).
void PhysicsWorld::WakeAround(Collider& c) {
    if (c.ownsBody_) {
        WakeNear(*c.body_);
        return;
    }
    auto wake = [&](b2Body* other) {
        if (other->GetType() == b2_staticBody) return;
        if (Rigidbody* rb = RigidbodyOf(other); rb && rb->body_ == other) Wake(*rb);
    };
    for (b2Fixture* f : c.fixtures_)
        detail::QueryArea(*b2world_, f->GetAABB(0), [&](b2Fixture* g) { wake(g->GetBody()); });
}

void PhysicsWorld::WriteBackBodies() {
    // Box2D wakes the bodies an awake one touches (its islands); they join the list here.
    for (size_t i = 0; i < awake_.size(); ++i) {
        Rigidbody* rb = awake_[i].Get();
        if (!rb || !rb->body_) continue;
        for (b2ContactEdge* e = rb->body_->GetContactList(); e; e = e->next)
            if (e->other->IsAwake())
                if (Rigidbody* other = RigidbodyOf(e->other); other && other->body_ == e->other) ListAwake(*other);
    }
    for (size_t i = 0; i < awake_.size();) {
        Rigidbody* rb = awake_[i].Get();
        b2Body* body = rb ? rb->body_ : nullptr;
        if (!body) {
            awake_[i] = awake_.back();
            if (Rigidbody* moved = awake_[i].Get()) moved->awakeIndex_ = static_cast<int>(i);
            awake_.pop_back();
            continue;
        }
        if (body->IsEnabled() && body->GetType() != b2_staticBody) {
            b2Vec2 p = body->GetPosition();
            float angle = body->GetAngle();
            if (p.x != rb->passX_ || p.y != rb->passY_ || angle != rb->passAngle_) {
                rb->passX_ = p.x;
                rb->passY_ = p.y;
                rb->passAngle_ = angle;
                MarkBodyMoved(*rb);
            }
            bool resting = body->GetType() == b2_kinematicBody && body->GetLinearVelocity() == b2Vec2_zero &&
                           body->GetAngularVelocity() == 0.0f;
            if (!resting) {
                Transform& t = rb->GetTransform();
                const Affine2& m = t.LocalToWorld();
                if (p.x != m.tx || p.y != m.ty) t.SetPosition({p.x, p.y, t.Position().z});
                float degrees = angle * Math::kRadToDeg;
                if (std::fabs(degrees - t.Rotation()) > 1e-4f) t.SetRotation(degrees);
                // What the transform reads now is the body's own pose: no sync back.
                const Affine2& after = t.LocalToWorld();
                rb->seenX_ = after.tx;
                rb->seenY_ = after.ty;
                rb->seenAngle_ = t.Rotation();
            }
        }
        if (!body->IsAwake() || !body->IsEnabled() || body->GetType() == b2_staticBody) {
            DropAwake(*rb);
            if (CanRest(*rb)) MakeDormant(*rb);
            continue;
        }
        ++i;
    }
}

}  // namespace Orvel
