/*
 * Turns a component's enable switches and routine requests into calls on the host of its scene
 * object, and refuses or ignores them when the object or its state does not allow them.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag changes; SceneObject reads it when the object becomes active.
    if (!object_ || !object_->ActiveInHierarchy() || !created_ || removing_) return;
    SceneHost& host = *object_->host_;
    // The live_ test keeps the host from enabling or disabling a component that is already in that
    // state.
    if (enabled && !live_) host.EnableComponent(*this);
    else if (!enabled && live_) host.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->ActiveInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '", object_ ? object_->Name() : std::string("?"),
                     "' is inactive");
        return {};
    }
    return object_->host_->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // The handle goes to the host as it is, without a check that this component owns the routine.
    if (object_) object_->host_->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (object_) object_->host_->StopRoutinesOf(*this);
}

}  // namespace Orvel
