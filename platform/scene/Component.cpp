#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy() || !created_ || removing_) return;
    World& world = *object_->GetWorld();
    if (enabled && !live_) world.EnableComponent(*this);
    else if (!enabled && live_) world.DisableComponent(*this);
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
    return object_->GetWorld()->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_) object_->GetWorld()->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_) object_->GetWorld()->Routines().StopAllOwnedBy(*this);
}

}  // namespace Orvel
