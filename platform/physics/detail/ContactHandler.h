#pragma once
// Box2D's contact callbacks. Trigger colliders make no Box2D contacts at all; they are handled
// by the trigger pass. Contacts only queue events, delivered once the step is over, and wake
// the bodies whose contacts begin or end (Box2D wakes them itself; our side must know).
#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace Orvel {

class PhysicsWorld::ContactHandler : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactHandler(PhysicsWorld& owner) : owner_(owner) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

private:
    void Queue(b2Contact* contact, bool enter);

    PhysicsWorld& owner_;
};

}  // namespace Orvel
