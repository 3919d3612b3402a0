/*
 * Keeps the states sorted by priority, so the one to show is at the back and the default label at
 * the front. Adding and removing set hasChanged only when the list really changed.
 */
#include "core/sprites/ResolverControl.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

bool ResolverControl::AddState(int priority, std::string label, bool isVisible) {
    auto it = std::lower_bound(states.begin(), states.end(), priority,
                               [](const std::pair<int, ResolverState>& s, int p) { return s.first < p; });
    if (it != states.end() && it->first == priority) {
        const SpriteResolver* r = resolver.Get();
        Log::Error("A state of priority ", priority, " is already set on '", r ? r->GetObject().Name() : std::string("?"),
                   "'");
        return false;
    }
    // The search gave the first priority not below the new one, so inserting there keeps the
    // order: 5 put into 0, 3, 8 lands before 8.
    states.insert(it, {priority, ResolverState{isVisible, std::move(label)}});
    hasChanged = true;
    return true;
}

void ResolverControl::RemoveState(int priority) {
    auto it = std::find_if(states.begin(), states.end(), [priority](const auto& s) { return s.first == priority; });
    if (it == states.end()) return;
    states.erase(it);
    hasChanged = true;
}

// Points into the vector: do not keep it across AddState or RemoveState.
const ResolverState* ResolverControl::GetTopState() const { return states.empty() ? nullptr : &states.back().second; }

const std::string& ResolverControl::defaultLabel() const {
    static const std::string kNone;
    return states.empty() ? kNone : states.front().second.label;
}

}  // namespace Orvel::Core
