/*
 * Carries physics objects along a belt by moving them through two lists. A trigger entry puts an
 * object in the waiting list, and a full queue passes its oldest on to the moving list. Each
 * update first removes objects that no longer overlap the belt, then takes control of the moving
 * ones and shifts them. Leaving is found by comparing bounds, not by a trigger exit.
 */
#include "core/physics/PhysicsConveyor.h"

#include <algorithm>
#include <cmath>

#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/time/Time.h"

namespace Orvel::Core {
namespace {

bool Contains(const std::vector<Ref<PhysicsObject>>& list, const PhysicsObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<PhysicsObject>& r) { return r.Get() == &object; });
}

// Boxes that only touch do not overlap.
bool OverlapsStrictly(const Bounds& a, const Bounds& b) {
    // Extents are half sizes: with 1 and 0.5, centres 1.5 apart only touch and the result is
    // false.
    return std::fabs(a.center.x - b.center.x) < a.extents.x + b.extents.x &&
           std::fabs(a.center.y - b.center.y) < a.extents.y + b.extents.y;
}

}  // namespace

void PhysicsConveyor::OnCreate() {
    if (!collider) collider = GetObject().GetComponent<Collider>();
    if (!collider) Log::Error("PhysicsConveyor on '", GetObject().Name(), "': no collider; nothing is carried");
    objects_.reserve(4);
    movingObjects_.reserve(4);
}

void PhysicsConveyor::OnDisable() {
    SceneObject* self = &GetObject();
    // The list keeps its entries, so Carry can take control again once updates resume. Objects
    // controlled by someone else are left alone.
    for (size_t i = 0; i < movingObjects_.size(); ++i)
        if (PhysicsObject* object = movingObjects_[i].Get(); object && object->IsController(self))
            object->ReleaseControl(self, true, true);
}

bool PhysicsConveyor::IsWaiting(const PhysicsObject& object) const { return Contains(objects_, object); }
bool PhysicsConveyor::IsMoving(const PhysicsObject& object) const { return Contains(movingObjects_, object); }

void PhysicsConveyor::OnTriggerEnter(Collider& other) {
    PhysicsObject* object = other.GetObject().GetComponent<PhysicsObject>();
    // An object is in at most one list, so a repeated entry neither counts twice nor restarts it.
    if (!object || IsWaiting(*object) || IsMoving(*object)) return;
    objects_.emplace_back(object);
    // The third arrival starts the first and leaves two waiting; one more arrival then starts the
    // second.
    if (objects_.size() >= kStartCount) {
        movingObjects_.push_back(objects_.front());
        objects_.erase(objects_.begin());
    }
}

void PhysicsConveyor::OnUpdate() {
    Collider* own = collider.Get();
    if (!own) return;
    // At most one object leaves per call, so when several are gone the rest follow in later
    // updates.
    RemoveFirstLeft(objects_);
    RemoveFirstLeft(movingObjects_);
    const float dt = Time::DeltaTime();
    // By index: taking control can run callbacks of the object.
    for (size_t i = 0; i < movingObjects_.size(); ++i)
        if (PhysicsObject* object = movingObjects_[i].Get()) Carry(*object, dt);
}

bool PhysicsConveyor::RemoveFirstLeft(std::vector<Ref<PhysicsObject>>& list) {
    const Bounds belt = collider->GetBounds();
    for (size_t i = 0; i < list.size(); ++i) {
        PhysicsObject* object = list[i].Get();
        if (object) {
            Collider* c = object->collider();
            if (c && c->IsActiveAndEnabled() && OverlapsStrictly(c->GetBounds(), belt)) continue;
        }
        // Gone, switched off or out of the bounds: it leaves both lists.
        const Ref<PhysicsObject> leaving = list[i];
        // Erased by a copy, because erasing shifts the elements that list[i] would refer to.
        std::erase(objects_, leaving);
        std::erase(movingObjects_, leaving);
        if (object) Leave(*object);
        return true;
    }
    return false;
}

void PhysicsConveyor::Leave(PhysicsObject& object) {
    if (!object.IsController(&GetObject())) return;
    object.ReleaseControl(&GetObject(), true, true);
    // Pushed after the release, which clears the velocity and would take the push with it.
    if (exitPush != Vec2{}) object.AddForce(exitPush, ForceMode::Impulse);
}

void PhysicsConveyor::Carry(PhysicsObject& object, float dt) {
    // Thrown up, or let go above the belt: it comes down first. Taken in the air, it would be
    // held where it is and take that spot for its floor.
    if (object.GetVelocity().y > 0 || object.isFalling()) return;
    SceneObject* self = &GetObject();
    // Control is taken only when nobody has it. With another controller the check below fails and
    // the object stays put, but it remains in the list for a later try.
    if (!object.isRemoteControlled()) object.TakeControl(self, false, true);
    if (object.IsController(self)) object.Move({speed * dt, 0});
}

ORVEL_REGISTER_COMPONENT(PhysicsConveyor) {
    type.Field("speed", &PhysicsConveyor::speed)
        .Field("exitPush", &PhysicsConveyor::exitPush)
        .Field("collider", &PhysicsConveyor::collider);
}

}  // namespace Orvel::Core
