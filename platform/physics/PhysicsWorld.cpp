#include "platform/physics/PhysicsWorld.h"

#include "platform/scene/GuardedCall.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ShapeSink.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

using detail::FromB2;
using detail::ToB2;

namespace {

Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

uint64_t PairKey(const Collider& a, const Collider& b) {
    uint64_t sa = a.Serial() & 0xFFFFFFFFu, sb = b.Serial() & 0xFFFFFFFFu;
    return sa < sb ? (sa << 32 | sb) : (sb << 32 | sa);
}

// Adapts a lambda to Box2D's area query callback.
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

Affine2 PoseOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }

bool NearlyEqual(const Affine2& m, const Affine2& n) {
    constexpr float e = 1e-4f;
    return std::fabs(m.a - n.a) < e && std::fabs(m.b - n.b) < e && std::fabs(m.c - n.c) < e &&
           std::fabs(m.d - n.d) < e && std::fabs(m.tx - n.tx) < e && std::fabs(m.ty - n.ty) < e;
}

// Box2D cannot cast an infinite ray; nothing in a play scene is this far away.
constexpr float kMaxCastLength = 1.0e5f;

}  // namespace

// Box2D's contact callbacks. Trigger colliders make no Box2D contacts at all; they are
// handled by the overlap pass. Contacts only queue events, delivered once the step is over.
class PhysicsWorld::ContactHandler : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactHandler(PhysicsWorld& owner) : owner_(owner) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return owner_.LayersCollide(ColliderOf(a)->Layer(), ColliderOf(b)->Layer());
    }
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

private:
    void Queue(b2Contact* contact, bool enter) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        CollisionEvent e{};
        e.enter = enter;
        e.a = ColliderOf(fa);
        e.b = ColliderOf(fb);
        e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        if (enter) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            e.pointCount = std::min(contact->GetManifold()->pointCount, Collision::kMaxContacts);
            e.normal = FromB2(manifold.normal);
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[i] = FromB2(manifold.points[i]);
                e.separations[i] = manifold.separations[i];
            }
        }
        owner_.collisionEvents_.push_back(e);
    }

    PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    contacts_ = std::make_unique<ContactHandler>(*this);
    b2world_->SetContactFilter(contacts_.get());
    b2world_->SetContactListener(contacts_.get());
    // Resting objects here are kinematic bodies; Box2D's own sleeping would only hide state.
    b2world_->SetAllowSleeping(false);
    std::fill(std::begin(layerCollides_), std::end(layerCollides_), Layers::kAll);
    hook_ = world.AddHook(FrameStage::PhysicsSimulate, 0, [this](float dt) { Step(dt); });
    pairs_.reserve(64);
    nextPairs_.reserve(64);
    triggerEvents_.reserve(64);
    collisionEvents_.reserve(64);
    collisionDelivery_.reserve(64);
    found_.reserve(64);
    candidates_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hook_);
    // Components outliving the module (not expected: scenes go first) must not touch Box2D.
    for (auto& ref : colliders_)
        if (Collider* c = ref.Get()) {
            c->fixtures_.clear();
            c->body_ = nullptr;
            c->module_ = nullptr;
            c->index_ = -1;
        }
    for (auto& ref : bodies_)
        if (Rigidbody* b = ref.Get()) {
            b->body_ = nullptr;
            b->module_ = nullptr;
            b->index_ = -1;
        }
    b2world_->SetContactListener(nullptr);
    b2world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(b2world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { b2world_->SetGravity(ToB2(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return;
    if (ignore) {
        layerCollides_[layerA] &= ~Layers::MaskOf(layerB);
        layerCollides_[layerB] &= ~Layers::MaskOf(layerA);
    } else {
        layerCollides_[layerA] |= Layers::MaskOf(layerB);
        layerCollides_[layerB] |= Layers::MaskOf(layerA);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount) return false;
    return Layers::Contains(layerCollides_[layerA], layerB);
}

// ---- bodies and colliders ---------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.body_) return;
    Transform& t = rb.GetTransform();
    const Affine2& m = t.LocalToWorld();
    b2BodyDef def;
    def.type = rb.bodyType_ == BodyType::Kinematic ? b2_kinematicBody
               : rb.bodyType_ == BodyType::Static  ? b2_staticBody
                                                   : b2_dynamicBody;
    def.position.Set(m.tx, m.ty);
    def.angle = t.Rotation() * Math::kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.enabled = rb.simulated_;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    rb.seenVersion_ = t.Version();
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.emplace_back(&rb);
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // Colliders on it leave first (their fixtures die with the body); they find a new body
    // (an ancestor's, or their own static one) at the next sync.
    for (auto& ref : colliders_)
        if (Collider* c = ref.Get(); c && c->body_ == rb.body_) {
            DropPairsOf(*c);
            DetachCollider(*c);
        }
    b2world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    if (rb.index_ >= 0) {
        size_t i = static_cast<size_t>(rb.index_);
        bodies_[i] = bodies_.back();
        if (Rigidbody* moved = bodies_[i].Get()) moved->index_ = rb.index_;
        bodies_.pop_back();
        rb.index_ = -1;
    }
    attachmentsDirty_ = true;
    // Last: the exit calls may do anything, this body included.
    DeliverTriggerEvents();
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.index_ >= 0) return;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.emplace_back(&c);
    if (c.isTrigger_) triggers_.emplace_back(&c);
    // The nearest live body above, if any.
    Rigidbody* owner = nullptr;
    for (SceneObject* o = &c.GetObject(); o && !owner; o = o->Parent())
        for (const auto& comp : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->body_) {
                owner = rb;
                break;
            }
    AttachCollider(c, owner);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.index_ < 0) return;
    DetachCollider(c);
    size_t i = static_cast<size_t>(c.index_);
    colliders_[i] = colliders_.back();
    if (Collider* moved = colliders_[i].Get()) moved->index_ = c.index_;
    colliders_.pop_back();
    c.index_ = -1;
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), Ref<Collider>(&c)), triggers_.end());
    DropPairsOf(c);
    DeliverTriggerEvents();  // last: the exit calls may do anything, this collider included
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (c.body_) RebuildShapes(c);
}

void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), Ref<Collider>(&c)), triggers_.end());
    if (c.isTrigger_) triggers_.emplace_back(&c);
    if (c.body_) RebuildShapes(c);
    DropPairsOf(c);
    DeliverTriggerEvents();
}

void PhysicsWorld::ReattachColliders() {
    attachmentsDirty_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].Get();
        if (!c) continue;
        Rigidbody* owner = nullptr;
        for (SceneObject* o = &c->GetObject(); o && !owner; o = o->Parent())
            for (const auto& comp : o->Components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->body_) {
                    owner = rb;
                    break;
                }
        bool same = owner ? (c->body_ == owner->body_ && !c->ownsBody_) : (c->body_ && c->ownsBody_);
        if (!same) AttachCollider(*c, owner);
    }
}

void PhysicsWorld::AttachCollider(Collider& c, Rigidbody* rb) {
    DetachCollider(c);
    if (rb) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attached_ = rb;
    } else {
        Transform& t = c.GetTransform();
        const Affine2& m = t.LocalToWorld();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(m.tx, m.ty);
        def.angle = t.Rotation() * Math::kDegToRad;
        c.body_ = b2world_->CreateBody(&def);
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
        if (Rigidbody* rb = c.attached_.Get()) rb->ApplyMass();
    }
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.attached_ = nullptr;
}

void PhysicsWorld::RebuildShapes(Collider& c) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    Transform& t = c.GetTransform();
    const Affine2& world = t.LocalToWorld();
    Affine2 toBody = PoseOf(c.body_->GetTransform()).Inverse() * world;
    static thread_local detail::ShapeSink sink;
    sink.Clear();
    c.BuildShapes(toBody, sink);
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
    c.seenVersion_ = t.Version();
    c.passFresh_ = true;
    if (Rigidbody* rb = c.attached_.Get()) rb->ApplyMass();
}

// ---- pose sync --------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (!rb.body_) return;
    Transform& t = rb.GetTransform();
    if (t.Version() == rb.seenVersion_) return;
    const Affine2& m = t.LocalToWorld();
    b2Vec2 p(m.tx, m.ty);
    float angle = t.Rotation() * Math::kDegToRad;
    const b2Transform& xf = rb.body_->GetTransform();
    if (p != xf.p || std::fabs(angle - rb.body_->GetAngle()) > 1e-6f) rb.body_->SetTransform(p, angle);
    rb.seenVersion_ = t.Version();
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody* rb = bodies_[i].Get()) SyncBody(*rb);
    if (attachmentsDirty_) ReattachColliders();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].Get();
        if (!c || !c->body_) continue;
        Transform& t = c->GetTransform();
        if (t.Version() == c->seenVersion_) continue;
        const Affine2& world = t.LocalToWorld();
        if (c->ownsBody_) {
            b2Vec2 p(world.tx, world.ty);
            float angle = t.Rotation() * Math::kDegToRad;
            if (p != c->body_->GetPosition() || std::fabs(angle - c->body_->GetAngle()) > 1e-6f)
                c->body_->SetTransform(p, angle);
        }
        Affine2 toBody = PoseOf(c->body_->GetTransform()).Inverse() * world;
        if (!NearlyEqual(toBody, c->toBody_)) RebuildShapes(*c);
        c->seenVersion_ = t.Version();
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i].Get();
        if (!rb || !rb->body_ || !rb->body_->IsEnabled()) continue;
        b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody) continue;
        if (body->GetType() == b2_kinematicBody && body->GetLinearVelocity() == b2Vec2_zero &&
            body->GetAngularVelocity() == 0.0f)
            continue;
        Transform& t = rb->GetTransform();
        const Affine2& m = t.LocalToWorld();
        b2Vec2 p = body->GetPosition();
        if (p.x != m.tx || p.y != m.ty) t.SetPosition({p.x, p.y, t.Position().z});
        float degrees = body->GetAngle() * Math::kRadToDeg;
        if (std::fabs(degrees - t.Rotation()) > 1e-4f) t.SetRotation(degrees);
        t.LocalToWorld();  // clean, so later moves of ancestors are seen by the version
        rb->seenVersion_ = t.Version();
    }
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    b2world_->Step(dt, 8, 3);
    WriteBackBodies();
    RunTriggerPass();
    DeliverCollisionEvents();
}

bool PhysicsWorld::CanTrigger(const Collider& a, const Collider& b) {
    if (&a == &b || a.body_ == b.body_) return false;
    // Two static colliders never meet: nothing moves them into each other.
    return !(a.body_->GetType() == b2_staticBody && b.body_->GetType() == b2_staticBody);
}

namespace {

bool KeptPose(const Collider&, const b2Transform& xf, const float (&pose)[4], bool fresh) {
    return !fresh && xf.p.x == pose[0] && xf.p.y == pose[1] && xf.q.s == pose[2] && xf.q.c == pose[3];
}

}  // namespace

void PhysicsWorld::RunTriggerPass() {
    // Only pairs with a side that moved are tested; the others overlap as they did. So a room
    // of resting objects costs little however many triggers it holds.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].Get();
        if (!c) continue;
        c->inPass_ = c->body_ && c->body_->IsEnabled() && !c->fixtures_.empty();
        c->passMoved_ = !c->inPass_ || !KeptPose(*c, c->body_->GetTransform(), c->passPose_, c->passFresh_);
    }
    nextPairs_.clear();
    for (const Pair& p : pairs_) {
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (a && b && a->inPass_ && b->inPass_ && !a->passMoved_ && !b->passMoved_ && CanTrigger(*a, *b))
            nextPairs_.push_back(p);
    }
    auto test = [&](Collider& trigger, b2Fixture& f, Collider& other, b2Fixture& g) {
        if (!CanTrigger(trigger, other)) return;
        if (!detail::ShapesOverlap(*f.GetShape(), 0, f.GetBody()->GetTransform(), *g.GetShape(), 0,
                                   g.GetBody()->GetTransform()))
            return;
        bool first = trigger.Serial() < other.Serial();
        nextPairs_.push_back({PairKey(trigger, other), first ? &trigger : &other, first ? &other : &trigger});
    };
    // Moved triggers against everything near them.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        Collider* trigger = triggers_[i].Get();
        if (!trigger || !trigger->inPass_ || !trigger->passMoved_) continue;
        for (b2Fixture* f : trigger->fixtures_)
            QueryArea(*b2world_, f->GetAABB(0), [&](b2Fixture* g) {
                Collider* other = ColliderOf(g);
                // Two moved triggers find each other; the one made first tests the pair.
                if (other->isTrigger_ && other->passMoved_ && other->Serial() < trigger->Serial()) return;
                test(*trigger, *f, *other, *g);
            });
    }
    // Other moved colliders against the triggers that stayed, searched from whichever side is
    // fewer: the moved colliders, or the triggers.
    size_t movedOthers = 0, keptTriggers = 0;
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i].Get(); c && c->inPass_ && c->passMoved_ && !c->isTrigger_) ++movedOthers;
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (Collider* t = triggers_[i].Get(); t && t->inPass_ && !t->passMoved_) ++keptTriggers;
    if (movedOthers <= keptTriggers) {
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Collider* c = colliders_[i].Get();
            if (!c || c->isTrigger_ || !c->inPass_ || !c->passMoved_) continue;
            for (b2Fixture* f : c->fixtures_)
                QueryArea(*b2world_, f->GetAABB(0), [&](b2Fixture* g) {
                    Collider* trigger = ColliderOf(g);
                    if (trigger->isTrigger_ && !trigger->passMoved_) test(*trigger, *g, *c, *f);
                });
        }
    } else {
        for (size_t i = 0; i < triggers_.size(); ++i) {
            Collider* trigger = triggers_[i].Get();
            if (!trigger || !trigger->inPass_ || trigger->passMoved_) continue;
            for (b2Fixture* f : trigger->fixtures_)
                QueryArea(*b2world_, f->GetAABB(0), [&](b2Fixture* g) {
                    Collider* other = ColliderOf(g);
                    if (!other->isTrigger_ && other->passMoved_) test(*trigger, *f, *other, *g);
                });
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].Get();
        if (!c || !c->body_) continue;
        if (!c->body_->IsEnabled()) {
            c->passFresh_ = true;  // out of the pass now; tested afresh when it is back
            continue;
        }
        const b2Transform& xf = c->body_->GetTransform();
        c->passPose_[0] = xf.p.x;
        c->passPose_[1] = xf.p.y;
        c->passPose_[2] = xf.q.s;
        c->passPose_[3] = xf.q.c;
        c->passFresh_ = false;
    }
    std::sort(nextPairs_.begin(), nextPairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end(),
                                 [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     nextPairs_.end());
    // Diff against the previous step: exits first, then enters, each in key order.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i].key < nextPairs_[j].key)) {
            triggerEvents_.push_back({false, false, pairs_[i].key, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || nextPairs_[j].key < pairs_[i].key) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (j < nextPairs_.size()) {
        if (i < pairs_.size() && pairs_[i].key < nextPairs_[j].key) {
            ++i;
        } else if (i < pairs_.size() && pairs_[i].key == nextPairs_[j].key) {
            ++i;
            ++j;
        } else {
            triggerEvents_.push_back({true, false, nextPairs_[j].key, nextPairs_[j].a, nextPairs_[j].b});
            ++j;
        }
    }
    pairs_.swap(nextPairs_);
    DeliverTriggerEvents();
}

bool PhysicsWorld::PairStillListed(uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

void PhysicsWorld::DropPairsOf(Collider& c) {
    size_t kept = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.a == &c || p.b == &c) {
            // An enter not yet delivered is withdrawn instead of being followed by an exit.
            bool withdrawn = false;
            if (deliveringTriggers_)
                for (size_t e = deliveryIndex_ + 1; e < triggerEvents_.size(); ++e)
                    if (triggerEvents_[e].enter && !triggerEvents_[e].cancelled && triggerEvents_[e].key == p.key) {
                        triggerEvents_[e].cancelled = true;
                        withdrawn = true;
                    }
            if (!withdrawn) triggerEvents_.push_back({false, false, p.key, p.a, p.b});
            continue;
        }
        if (kept != i) pairs_[kept] = pairs_[i];
        ++kept;
    }
    pairs_.resize(kept);
}

void PhysicsWorld::DeliverTriggerEvents() {
    if (deliveringTriggers_) return;  // the running delivery picks up what was added
    deliveringTriggers_ = true;
    for (deliveryIndex_ = 0; deliveryIndex_ < triggerEvents_.size(); ++deliveryIndex_) {
        TriggerEvent e = triggerEvents_[deliveryIndex_];
        if (e.cancelled) continue;
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        SendTrigger(*a, *b, e.enter);
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) SendTrigger(*b, *a, e.enter);
    }
    triggerEvents_.clear();
    deliveryIndex_ = 0;
    deliveringTriggers_ = false;
}

namespace {

// Calls a trigger or collision call on the live components of the collider's object and,
// when it differs, of its body's object. Everything is re-checked after each call, since a
// call may deactivate or destroy anything.
template <class Call>
void SendToSide(Collider& receiver, uint32_t callBit, const char* callName, Call&& call) {
    Ref<Collider> self(&receiver);
    Ref<SceneObject> objects[2] = {&receiver.GetObject(), nullptr};
    if (Rigidbody* rb = receiver.AttachedRigidbody(); rb && &rb->GetObject() != &receiver.GetObject())
        objects[1] = &rb->GetObject();
    for (auto& ref : objects) {
        for (size_t i = 0;; ++i) {
            SceneObject* o = ref.Get();
            if (!o || !self || i >= o->Components().size()) break;
            Component& c = *o->Components()[i];
            if (!(c.Type().calls & callBit) || !c.IsActiveAndEnabled()) continue;
            GuardedCall(c, callName, [&] { call(c); });
        }
    }
}

}  // namespace

void PhysicsWorld::SendTrigger(Collider& receiver, Collider& other, bool enter) {
    Ref<Collider> otherRef(&other);
    if (enter)
        SendToSide(receiver, kCallTriggerEnter, "OnTriggerEnter", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerEnter(*o);
        });
    else
        SendToSide(receiver, kCallTriggerExit, "OnTriggerExit", [&](Component& c) {
            if (Collider* o = otherRef.Get()) c.OnTriggerExit(*o);
        });
}

void PhysicsWorld::DeliverCollisionEvents() {
    collisionDelivery_.clear();
    collisionDelivery_.swap(collisionEvents_);
    for (const CollisionEvent& e : collisionDelivery_) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (a && b) SendCollision(*a, *b, e, true);
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) SendCollision(*b, *a, e, false);
    }
    collisionDelivery_.clear();
}

void PhysicsWorld::SendCollision(Collider& receiver, Collider& other, const CollisionEvent& e, bool receiverIsA) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.transform = &other.GetTransform();
    collision.otherCollider = &receiver;
    collision.otherRigidbody = receiver.AttachedRigidbody();
    collision.relativeVelocity = receiverIsA ? e.relativeVelocity : -e.relativeVelocity;
    if (e.enter) {
        collision.contactCount = e.pointCount;
        // The manifold's normal points from a to b; the receiver is told the one into itself.
        Vec2 normal = receiverIsA ? -e.normal : e.normal;
        for (int i = 0; i < e.pointCount; ++i)
            collision.contacts[static_cast<size_t>(i)] = {e.points[i], normal, e.separations[i]};
        SendToSide(receiver, kCallCollisionEnter, "OnCollisionEnter",
                   [&](Component& c) { c.OnCollisionEnter(collision); });
    } else {
        SendToSide(receiver, kCallCollisionExit, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
    }
}

// ---- queries ----------------------------------------------------------------------------

int PhysicsWorld::OverlapPoint(Vec2 point, std::span<Collider*> results, LayerMask mask) {
    SyncTransforms();
    found_.clear();
    b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (Layers::Contains(mask, c->Layer()) && f->TestPoint(p)) found_.push_back(c);
    });
    std::sort(found_.begin(), found_.end(), [](Collider* x, Collider* y) { return x->Serial() < y->Serial(); });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    size_t n = std::min(found_.size(), results.size());
    std::copy_n(found_.begin(), n, results.begin());
    return static_cast<int>(n);
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider*> results, LayerMask mask) {
    SyncTransforms();
    found_.clear();
    b2PolygonShape shape;
    shape.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-5f), std::max(std::fabs(size.y) * 0.5f, 1e-5f));
    b2Transform xf(ToB2(center), b2Rot(angleDegrees * Math::kDegToRad));
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!Layers::Contains(mask, c->Layer())) return;
        if (detail::ShapesOverlap(shape, 0, xf, *f->GetShape(), 0, f->GetBody()->GetTransform())) found_.push_back(c);
    });
    std::sort(found_.begin(), found_.end(), [](Collider* x, Collider* y) { return x->Serial() < y->Serial(); });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    size_t n = std::min(found_.size(), results.size());
    std::copy_n(found_.begin(), n, results.begin());
    return static_cast<int>(n);
}

int PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                          std::span<RaycastHit> results, LayerMask mask) {
    SyncTransforms();
    candidates_.clear();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxCastLength;
    if (dir == Vec2{}) length = 0;
    b2PolygonShape shape;
    shape.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-5f), std::max(std::fabs(size.y) * 0.5f, 1e-5f));
    shape.m_radius = 0;
    b2Transform xf(ToB2(center), b2Rot(angleDegrees * Math::kDegToRad));
    b2Vec2 translation = ToB2(dir * length);
    b2AABB start, end;
    shape.ComputeAABB(&start, xf, 0);
    end.lowerBound = start.lowerBound + translation;
    end.upperBound = start.upperBound + translation;
    b2AABB swept;
    swept.Combine(start, end);
    QueryArea(*b2world_, swept, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!Layers::Contains(mask, c->Layer())) return;
        const b2Transform& fxf = f->GetBody()->GetTransform();
        if (detail::ShapesOverlap(shape, 0, xf, *f->GetShape(), 0, fxf)) {
            b2Vec2 q;
            detail::ClosestPointOnShape(*f->GetShape(), 0, fxf, xf.p, q);
            candidates_.push_back({c, 0.0f, FromB2(q), -dir});
            return;
        }
        if (length <= 0) return;
        b2ShapeCastInput input;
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
        if (Vec2::Dot(normal, dir) > 0) normal = -normal;
        // Box2D stops short of contact by its skin; close the remaining gap exactly.
        float along = output.lambda * length;
        b2Vec2 point = output.point;
        float facing = -Vec2::Dot(normal, dir);
        if (facing > 0.1f) {
            b2Transform at(xf.p + ToB2(dir * along), xf.q);
            b2DistanceInput gapInput;
            gapInput.proxyA = input.proxyA;
            gapInput.proxyA.m_radius = 0;
            gapInput.proxyB = input.proxyB;
            gapInput.transformA = fxf;
            gapInput.transformB = at;
            b2DistanceOutput gap = detail::Distance(gapInput);
            float rest = std::max(0.0f, gap.distance - input.proxyA.m_radius);
            along = std::min(length, along + rest / facing);
            point = gap.pointA;
            if (input.proxyA.m_radius > 0 && gap.distance > 0)
                point = gap.pointA + (input.proxyA.m_radius / gap.distance) * (gap.pointB - gap.pointA);
        }
        candidates_.push_back({c, along, FromB2(point), normal});
    });
    return FinishHits(dir, length, results);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> results, LayerMask mask) {
    SyncTransforms();
    candidates_.clear();
    Vec2 dir = direction.Normalized();
    float length = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxCastLength;
    if (dir == Vec2{}) length = 0;
    b2Vec2 p1 = ToB2(origin);
    // A collider around the start is a hit at distance 0, which Box2D's ray cast skips.
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
    QueryArea(*b2world_, box, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (Layers::Contains(mask, c->Layer()) && f->TestPoint(p1)) candidates_.push_back({c, 0.0f, origin, -dir});
    });
    if (length > 0) {
        b2Vec2 p2 = ToB2(origin + dir * length);
        auto report = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = ColliderOf(f);
            if (Layers::Contains(mask, c->Layer())) candidates_.push_back({c, fraction * length, FromB2(point), FromB2(normal)});
        };
        RayQuery<decltype(report)> query(report);
        b2world_->RayCast(&query, p1, p2);
    }
    return FinishHits(dir, length, results);
}

int PhysicsWorld::FinishHits(Vec2 direction, float length, std::span<RaycastHit> results) {
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
    size_t n = 0;
    found_.clear();
    for (const Candidate& h : candidates_) {
        if (n >= results.size()) break;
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
