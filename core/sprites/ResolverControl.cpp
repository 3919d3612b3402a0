#include "core/sprites/ResolverControl.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

bool ResolverControl::AddState(int priority, std::string label, bool isVisible) {
    auto [it, added] = states.try_emplace(priority, ResolverState{isVisible, std::move(label)});
    if (!added) {
        const SpriteResolver* r = resolver.Get();
        Log::Error("A state of priority ", priority, " is already set on '", r ? r->GetObject().Name() : std::string("?"),
                   "'");
        return false;
    }
    hasChanged = true;
    return true;
}

void ResolverControl::RemoveState(int priority) {
    if (states.erase(priority) > 0) hasChanged = true;
}

const ResolverState* ResolverControl::GetTopState() const { return states.empty() ? nullptr : &states.rbegin()->second; }

const std::string& ResolverControl::defaultLabel() const {
    static const std::string kNone;
    return states.empty() ? kNone : states.begin()->second.label;
}

}  // namespace Orvel::Core
