// Dormant bodies. Box2D walks every body it holds at every step, asleep or not; a room of
// resting toys would cost it in proportion. A kinematic body at rest moves only when our side
// moves it, and to Box2D it is then no different from a static one: its shapes go to the shared
// static body (in world space), and it comes back before anything moves or pushes it, or when a
// dynamic body begins to touch it.
#include <box2d/box2d.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Orvel {

namespace {
b2BodyType ToB2Type(BodyType type) {
    return type == BodyType::Kinematic ? b2_kinematicBody : type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
}
}  // namespace

bool PhysicsWorld::CanRest(const Rigidbody& rb) const {
    const b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_kinematicBody || body->IsAwake() || !body->IsEnabled()) return false;
    if (body->GetLinearVelocity() != b2Vec2_zero || body->GetAngularVelocity() != 0.0f) return false;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) return false;  // its contacts would end and begin again
    return true;
}

void PhysicsWorld::MakeDormant(Rigidbody& rb) {
    rb.passX_ = rb.body_->GetPosition().x;
    rb.passY_ = rb.body_->GetPosition().y;
    rb.passAngle_ = rb.body_->GetAngle();
    for (auto& ref : rb.colliders_)
        if (Collider* c = ref.Get()) {
            for (b2Fixture* f : c->fixtures_) rb.body_->DestroyFixture(f);
            c->fixtures_.clear();
            PlaceOnRest(*c);
            RebuildShapes(*c, false);
        }
    b2world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.dormant_ = true;
    ++dormantCount_;
}

void PhysicsWorld::Revive(Rigidbody& rb) {
    if (!rb.dormant_) return;
    rb.dormant_ = false;
    --dormantCount_;
    b2BodyDef def;
    def.type = ToB2Type(rb.bodyType_);
    def.position.Set(rb.passX_, rb.passY_);
    def.angle = rb.passAngle_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    // Contacts a dynamic body began with the resting shapes in this step end now and begin
    // again with the live ones at the next: the two calls cancel out.
    size_t mark = collisionEvents_.size();
    for (auto& ref : rb.colliders_)
        if (Collider* c = ref.Get()) {
            for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
            CountRest(*c, -static_cast<int>(c->fixtures_.size()));
            c->restBin_ = -1;
            c->fixtures_.clear();
            c->body_ = rb.body_;
            RebuildShapes(*c, false);
        }
    for (size_t i = mark; i < collisionEvents_.size(); ++i) {
        CollisionEvent& end = collisionEvents_[i];
        if (end.enter) continue;
        for (size_t j = 0; j < mark; ++j) {
            CollisionEvent& begin = collisionEvents_[j];
            if (!begin.enter || begin.cancelled) continue;
            if ((begin.a == end.a && begin.b == end.b) || (begin.a == end.b && begin.b == end.a)) {
                begin.cancelled = end.cancelled = true;
                break;
            }
        }
    }
    Wake(rb);
}

// ---- the shared static bodies -----------------------------------------------------------

bool PhysicsWorld::OnRest(const Collider& c) { return c.restBin_ >= 0; }

void PhysicsWorld::PlaceOnRest(Collider& c) {
    uint32_t bin = 0;
    for (;;) {
        if (openBins_.empty()) {
            b2BodyDef def;  // static, at the origin: shapes on it are in world space
            bin = static_cast<uint32_t>(restBins_.size());
            restBins_.push_back({b2world_->CreateBody(&def), 0, true});
            openBins_.push_back(bin);
            break;
        }
        bin = openBins_.back();
        if (restBins_[bin].fixtures < kRestBinFixtures) break;
        restBins_[bin].open = false;
        openBins_.pop_back();
    }
    c.restBin_ = static_cast<int>(bin);
    c.body_ = restBins_[bin].body;
}

void PhysicsWorld::CountRest(Collider& c, int fixtures) {
    if (c.restBin_ < 0 || fixtures == 0) return;
    RestBin& bin = restBins_[static_cast<size_t>(c.restBin_)];
    bin.fixtures += fixtures;
    if (bin.fixtures < kRestBinFixtures && !bin.open) {
        bin.open = true;
        openBins_.push_back(static_cast<uint32_t>(c.restBin_));
    }
}

}  // namespace Orvel
