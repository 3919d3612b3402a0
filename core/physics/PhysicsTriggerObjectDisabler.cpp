/*
 * Switches off what enters the trigger, but lets a physics object that is being held wait in a
 * list. Updates watch that list and switch an object off once it is released or asleep, while
 * leaving the trigger takes it off the list. Things that are not physics objects are switched off
 * on entry too, unless they are part of one.
 */
#include "core/physics/PhysicsTriggerObjectDisabler.h"

#include <algorithm>

#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

// A collider on a child of a physics object's body (the larger touch area of a small object)
// is part of that object; the object's own collider speaks for it.
bool IsPartOfPhysicsObject(const Collider& collider) {
    const Rigidbody* body = collider.AttachedRigidbody();
    // A body on the collider's own object does not count here, since the caller has already found
    // no PhysicsObject there.
    return body && &body->GetObject() != &collider.GetObject() && body->GetObject().GetComponent<PhysicsObject>();
}

}  // namespace

void PhysicsTriggerObjectDisabler::OnCreate() { objects_.reserve(2); }

void PhysicsTriggerObjectDisabler::OnTriggerEnter(Collider& other) {
    PhysicsObject* object = other.GetObject().GetComponent<PhysicsObject>();
    if (!object) {
        if (!IsPartOfPhysicsObject(other)) other.GetObject().SetActive(false);
        return;
    }
    if (!object->isRemoteControlled()) {
        other.GetObject().SetActive(false);
        return;
    }
    // An object with several colliders can enter more than once but is listed once.
    if (std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.emplace_back(object);
}

void PhysicsTriggerObjectDisabler::OnTriggerExit(Collider& other) {
    if (PhysicsObject* object = other.GetObject().GetComponent<PhysicsObject>()) std::erase(objects_, object);
}

void PhysicsTriggerObjectDisabler::OnUpdate() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        PhysicsObject* object = objects_[i].Get();
        if (!object) {
            objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
            // The pass ends after one removal, as the erase shifts later entries down; the rest
            // are handled in later updates.
            return;
        }
        if (object->isSleeping() || !object->isRemoteControlled()) {
            // Taken off the list before it is switched off, so the list is already settled if that
            // call leads to a trigger exit.
            objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
            object->GetObject().SetActive(false);
            return;
        }
    }
}

ORVEL_REGISTER_COMPONENT(PhysicsTriggerObjectDisabler) {}

}  // namespace Orvel::Core
