// Which body a collider belongs to, and the fixtures it puts on that body. A collider belongs to
// the live body on its object or its nearest ancestor; without one it gets a static body of its
// own. Bodies are found through the watch slots of the transforms above, never by a scan.
#include <box2d/box2d.h>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Limits.h"
#include "platform/physics/detail/ShapeSink.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace {
Affine2 PoseOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }
}  // namespace

Rigidbody* PhysicsWorld::NearestBody(const SceneObject& from, const Rigidbody* except) const {
    for (const SceneObject* o = &from; o; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        if (t.GetPoseWatcher() != this) continue;
        Rigidbody* rb = watched_[t.PoseWatchTag()].body.Get();
        if (rb && rb != except && rb->index_ >= 0) return rb;
    }
    return nullptr;
}

void PhysicsWorld::QueueAttach(Collider& c) {
    if (c.attachQueued_) return;
    c.attachQueued_ = true;
    pendingAttach_.emplace_back(&c);
}

// The colliders under a new body, down to (not into) objects with a body of their own.
void PhysicsWorld::QueueSubtree(SceneObject& root, const Rigidbody& body) {
    if (Watched* w = SlotOf(root.GetTransform())) {
        Rigidbody* own = w->body.Get();
        if (own && own != &body && own->index_ >= 0) return;
        for (auto& ref : w->colliders)
            if (Collider* c = ref.Get()) QueueAttach(*c);
    }
    for (const auto& child : root.Children())
        if (child->ActiveInHierarchy()) QueueSubtree(*child, body);
}

void PhysicsWorld::ProcessAttachments() {
    // Attaching runs no calls and queues nothing: the list stays as it is while walked.
    for (size_t i = 0; i < pendingAttach_.size(); ++i) {
        Collider* c = pendingAttach_[i].Get();
        if (!c) continue;
        c->attachQueued_ = false;
        if (c->index_ < 0) continue;  // left the world meanwhile
        Rigidbody* owner = NearestBody(c->GetObject(), nullptr);
        bool same = owner ? (c->attached_ == owner && !c->ownsBody_ && (owner->dormant_ ? OnRest(*c) : c->body_ == owner->body_))
                          : (c->body_ && !c->attached_);
        if (!same) AttachCollider(*c, owner);
    }
    pendingAttach_.clear();
}

b2Body* PhysicsWorld::CreateOwnBody(Collider& c) {
    Transform& t = c.GetTransform();
    const Affine2& m = t.LocalToWorld();
    b2BodyDef def;
    def.type = b2_staticBody;
    // A pose out of range leaves the body at the origin; the shape, placed from the real pose,
    // is then refused with an error.
    if (detail::InRange(Vec2{m.tx, m.ty}, detail::kMaxCoordinate) && detail::InRange(t.Rotation(), 1e7f)) {
        def.position.Set(m.tx, m.ty);
        def.angle = t.Rotation() * Math::kDegToRad;
    }
    return b2world_->CreateBody(&def);
}

void PhysicsWorld::AttachCollider(Collider& c, Rigidbody* rb) {
    DetachCollider(c);
    if (rb) {
        if (rb->dormant_)
            PlaceOnRest(c);
        else
            c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attached_ = rb;
        c.bodyIndex_ = static_cast<int>(rb->colliders_.size());
        rb->colliders_.emplace_back(&c);
    } else if (c.isTrigger_) {
        // A static trigger makes no Box2D contacts: its shapes wait on the shared static body in
        // world space, out of Box2D's step, and a move rebuilds them there.
        PlaceOnRest(c);
        c.ownsBody_ = false;
        c.attached_ = nullptr;
    } else {
        c.body_ = CreateOwnBody(c);
        c.ownsBody_ = true;
        c.attached_ = nullptr;
    }
    RebuildShapes(c);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    if (!c.body_) return;
    if (c.ownsBody_) {
        b2world_->DestroyBody(c.body_);
    } else {
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        CountRest(c, -static_cast<int>(c.fixtures_.size()));
        c.restBin_ = -1;
        if (Rigidbody* rb = c.attached_.Get(); rb && c.bodyIndex_ >= 0) {
            auto& list = rb->colliders_;
            size_t i = static_cast<size_t>(c.bodyIndex_);
            list[i] = list.back();
            if (Collider* moved = list[i].Get()) moved->bodyIndex_ = c.bodyIndex_;
            list.pop_back();
            rb->ApplyMass();
        }
    }
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.attached_ = nullptr;
    c.bodyIndex_ = -1;
    MarkMoved(c);
}

void PhysicsWorld::RebuildShapes(Collider& c, bool wake) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    CountRest(c, -static_cast<int>(c.fixtures_.size()));
    c.fixtures_.clear();
    Transform& t = c.GetTransform();
    const Affine2& world = t.LocalToWorld();
    Affine2 toBody = PoseOf(c.body_->GetTransform()).Inverse() * world;
    detail::ShapeSink& sink = *sink_;
    sink.Clear();
    c.BuildShapes(toBody, sink);
    if (sink.Refused())
        Log::Error(c.Type().name, " on '", c.GetObject().Name(),
                   "': the shape in the world is not finite or beyond +-", detail::kMaxCoordinate,
                   " (its size, radius, points or offset, or the scale of its object and parents); left out of physics");
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    // The fixture lives only while the collider is live: both go in RemoveCollider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    };
    for (const auto& s : sink.Polygons()) add(s);
    for (const auto& s : sink.Circles()) add(s);
    for (const auto& s : sink.Edges()) add(s);
    c.toBody_ = toBody;
    MarkMoved(c);
    NoteProxyMoves(static_cast<int>(c.fixtures_.size()));
    CountRest(c, static_cast<int>(c.fixtures_.size()));
    Rigidbody* rb = c.attached_.Get();
    if (rb) rb->ApplyMass();
    if (!wake) return;
    if (rb && c.body_->GetType() != b2_staticBody)
        Wake(*rb);
    else if (c.body_->GetType() == b2_staticBody && !c.isTrigger_)
        WakeAround(c);  // a new shape under something asleep must wake it, as a moving one would
}

}  // namespace Orvel
