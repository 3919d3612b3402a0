#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

// Limits what can be touched while it is installed with InputManager::SetFilter: with
// `isAllowed` only the listed transforms, without it everything but them. The test is by
// identity: parents and children of a listed transform are not covered.
class InputFilter : public Component {
public:
    bool isAllowed = true;
    std::vector<Ref<Transform>> filter;

    bool IsAllowed(const Transform* transform) const;
};

}  // namespace Orvel::Core
