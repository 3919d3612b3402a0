/*
 * Ties a taken control to a handle that can be moved but not copied, so that one handle at a time
 * can give it back. The object's current controller and grant number decide whether the handle
 * still counts.
 */
#include "core/physics/PhysicsControl.h"

#include <utility>

#include "core/physics/PhysicsObject.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

PhysicsControl::PhysicsControl(PhysicsObject& object, SceneObject& requester, uint32_t grant)
    : object_(&object), requester_(&requester), grant_(grant) {}

PhysicsControl::PhysicsControl(PhysicsControl&& other) noexcept
    : object_(other.object_), requester_(other.requester_), grant_(other.grant_) {
    other.Forget();
}

PhysicsControl& PhysicsControl::operator=(PhysicsControl&& other) noexcept {
    if (this != &other) {
        Release();
        object_ = other.object_;
        requester_ = other.requester_;
        grant_ = other.grant_;
        other.Forget();
    }
    return *this;
}

void PhysicsControl::Forget() {
    object_.Reset();
    requester_.Reset();
    grant_ = 0;
}

PhysicsObject* PhysicsControl::Object() const { return object_.Get(); }

bool PhysicsControl::IsHeld() const {
    const PhysicsObject* object = object_.Get();
    SceneObject* requester = requester_.Get();
    // The grant tells two takings by the same requester apart, which the controller check alone
    // can't.
    return object && requester && object->IsController(requester) && object->controlGrant() == grant_;
}

bool PhysicsControl::Release(bool clearVelocity, bool changeBodyType) {
    // Read before Forget, which clears both references; a held handle also proves that object
    // isn't null below.
    const bool held = IsHeld();
    SceneObject* requester = requester_.Get();
    PhysicsObject* object = object_.Get();
    Forget();
    return held && object->ReleaseControl(requester, clearVelocity, changeBodyType);
}

}  // namespace Orvel::Core
