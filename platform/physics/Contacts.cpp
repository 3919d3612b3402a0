// Contacts: Box2D's callbacks queue collision events during the step; they are delivered to both
// sides once the step is over, when nothing Box2D is locked.
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Box2DQuery.h"
#include "platform/physics/detail/ContactHandler.h"
#include "platform/physics/detail/SendToSide.h"
#include "platform/physics/detail/ShapeSink.h"

namespace Orvel {

using detail::ColliderOf;
using detail::RigidbodyOf;
using detail::FromB2;


bool PhysicsWorld::ContactHandler::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    return owner_.LayersCollide(ColliderOf(a)->Layer(), ColliderOf(b)->Layer());
}

void PhysicsWorld::ContactHandler::Queue(b2Contact* contact, bool enter) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // Box2D wakes both bodies of a contact that begins or ends (a destroyed one right after this
    // call); their poses must be written back.
    for (b2Body* body : {fa->GetBody(), fb->GetBody()})
        if (Rigidbody* rb = RigidbodyOf(body); rb && rb->Body() == body && body->GetType() != b2_staticBody)
            owner_.ListAwake(*rb);
    // A dynamic body began to touch a dormant one: it comes back once the step is over.
    if (enter)
        for (b2Fixture* f : {fa, fb})
            if (Collider* c = ColliderOf(f); OnRest(*c))
                if (Rigidbody* rb = c->AttachedRigidbody()) owner_.reviveQueue_.emplace_back(rb);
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

void PhysicsWorld::DeliverCollisionEvents() {
    if (collisionEvents_.empty()) return;
    collisionDelivery_.clear();
    collisionDelivery_.swap(collisionEvents_);
    for (const CollisionEvent& e : collisionDelivery_) {
        if (e.cancelled) continue;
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
        detail::SendToSide(receiver, kCallCollisionEnter, "OnCollisionEnter",
                           [&](Component& c) { c.OnCollisionEnter(collision); });
    } else {
        detail::SendToSide(receiver, kCallCollisionExit, "OnCollisionExit",
                           [&](Component& c) { c.OnCollisionExit(collision); });
    }
}

}  // namespace Orvel
