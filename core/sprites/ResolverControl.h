#pragma once
// One resolver's stack of states by priority: the default at 0, each group's at its priority.
// The resolver shows the highest; removing a state uncovers the next.
#include <cstdint>
#include <utility>
#include <vector>
#include <string>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteResolver.h"
#include "platform/render/SpriteSkin.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

struct ResolverState {
    bool isVisible = true;
    std::string label;
};

class ResolverControl {
public:
    bool hasChanged = false;
    int32_t hash = 0;  // of the resolver's object name
    Ref<SpriteRenderer> renderer;
    Ref<SpriteResolver> resolver;
    Ref<SpriteSkin> skin;
    // Ascending priority, one state each. A sorted vector: taking a hand group on and off every
    // few frames reuses its room instead of allocating a node each time.
    std::vector<std::pair<int, ResolverState>> states;

    // False (logged) when there is a state at that priority already.
    bool AddState(int priority, std::string label, bool isVisible);
    void RemoveState(int priority);
    // Null only for a control without states.
    const ResolverState* GetTopState() const;
    // The label of the lowest priority: the default set up at 0.
    const std::string& defaultLabel() const;
};

}  // namespace Orvel::Core
