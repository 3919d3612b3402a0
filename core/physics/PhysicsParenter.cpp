/*
 * Makes a physics object that has landed on a surface a child of that surface. Entering the
 * trigger starts a routine that waits until the object has stopped falling and no controller holds
 * it back, then sets the parent if the surface is what the object fell onto. The list of pending
 * entries ties a waiting object to its routine, so leaving the trigger can stop that routine. The
 * figure check is kept in a service of the running world, so it can be installed only while a
 * world runs.
 */
#include "core/physics/PhysicsParenter.h"

#include <algorithm>
#include <utility>

#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"

namespace Orvel::Core {
namespace {

// The check a world's figures installed.
struct CharacterCheckSlot : Service {
    PhysicsParenter::CharacterCheck check;
};

}  // namespace

void PhysicsParenter::SetCharacterCheck(CharacterCheck check) {
    CharacterCheckSlot* slot = RunningService<CharacterCheckSlot>();
    if (!slot) {
        Log::Error("PhysicsParenter: the figure check cannot be installed: no world is running");
        return;
    }
    slot->check = std::move(check);
}

bool PhysicsParenter::IsCharacter(const PhysicsObject& object) {
    const Services* services = Services::Running();
    // A missing world, a missing slot and an empty check all answer false; calling an empty
    // std::function would throw.
    const CharacterCheckSlot* slot = services ? services->Find<CharacterCheckSlot>() : nullptr;
    return slot && slot->check && slot->check(object);
}

void PhysicsParenter::OnCreate() {
    routines_.reserve(2);
    if (!parent)
        Log::Error("PhysicsParenter on '", GetObject().Name(), "': field 'parent' is not set; nothing is parented");
}

size_t PhysicsParenter::PendingCount() const {
    // Counts without pruning, as the method is const, so entries that Find would drop are skipped
    // here.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Pending& p) {
        return p.object.IsAlive() && p.routine.IsRunning();
    }));
}

bool PhysicsParenter::IsPending(const PhysicsObject& object) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const Pending& p) {
        return p.object.Get() == &object && p.routine.IsRunning();
    });
}

// The returned pointer points into the vector, so it is valid only until the next entry is added
// or erased.
PhysicsParenter::Pending* PhysicsParenter::Find(const PhysicsObject& object) {
    // Entries of gone objects, and of routines stopped with this component's object, go first.
    std::erase_if(routines_, [](const Pending& p) { return !p.object.IsAlive() || !p.routine.IsRunning(); });
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const Pending& p) { return p.object.Get() == &object; });
    return it == routines_.end() ? nullptr : &*it;
}

// Null is allowed: it matches no live entry, and entries of gone objects are cleared in any case.
void PhysicsParenter::Forget(const PhysicsObject* object) {
    std::erase_if(routines_, [&](const Pending& p) { return !p.object.IsAlive() || p.object.Get() == object; });
}

void PhysicsParenter::OnTriggerEnter(Collider& other) {
    PhysicsObject* object = other.GetObject().GetComponent<PhysicsObject>();
    if (!object || &other == parent.Get()) return;
    if (ignoreCharacters && IsCharacter(*object)) return;
    // One pending parenting per object: a second collider of the same object entering adds nothing.
    if (Find(*object)) return;
    Ref<PhysicsObject> ref(object);
    RoutineHandle routine = StartRoutine(ParentRoutine(ref));
    // A routine with nothing to wait for may already have ended, and its own Forget found no entry
    // to remove. Storing it then would leave a stale entry.
    if (routine.IsRunning()) routines_.push_back({ref, routine});
}

void PhysicsParenter::OnTriggerExit(Collider& other) {
    PhysicsObject* object = other.GetObject().GetComponent<PhysicsObject>();
    if (!object) return;
    Pending* pending = Find(*object);
    if (!pending) return;
    // The stop comes before Forget because the handle lives in the entry, and erasing that entry
    // leaves `pending` dangling.
    StopRoutine(pending->routine);
    Forget(object);
    Collider* surface = parent.Get();
    Transform& transform = object->GetTransform();
    if (resetToRootOnLeave && surface && transform.Parent() == &surface->GetTransform())
        transform.SetParent(&transform.Root(), true);
}

// Falling makes it wait whatever the settings are. Being held makes it wait only with
// waitWhileRemoteControlled on, and not when the holder is the allowed controller.
bool PhysicsParenter::MustWait(const PhysicsObject& object) const {
    if (object.isFalling()) return true;
    if (!waitWhileRemoteControlled || !object.isRemoteControlled()) return false;
    return object.controller() != allowRemoteControlledBy.Get();
}

// The Ref is taken by value so that the routine keeps its own copy across the wait, during which
// the object may be destroyed.
Routine PhysicsParenter::ParentRoutine(Ref<PhysicsObject> object) {
    co_await While([this, object] {
        const PhysicsObject* o = object.Get();
        // A destroyed object ends the wait; otherwise the routine would never reach its cleanup.
        return o && MustWait(*o);
    });
    PhysicsObject* o = object.Get();
    Collider* surface = parent.Get();
    // Both are looked up again after the wait. An object that landed on something else inside the
    // trigger keeps its parent.
    if (o && surface && o->fallingOntoCollider() == surface)
        o->GetTransform().SetParent(&surface->GetTransform(), true);
    Forget(o);
}

ORVEL_REGISTER_COMPONENT(PhysicsParenter) {
    type.Field("parent", &PhysicsParenter::parent)
        .Field("waitWhileRemoteControlled", &PhysicsParenter::waitWhileRemoteControlled)
        .Field("allowRemoteControlledBy", &PhysicsParenter::allowRemoteControlledBy)
        .Field("resetToRootOnLeave", &PhysicsParenter::resetToRootOnLeave)
        .Field("ignoreCharacters", &PhysicsParenter::ignoreCharacters);
}

}  // namespace Orvel::Core
