#pragma once
// An item's own choice of arm sprites: when set, its postfix replaces the one the hands would
// choose, for both hands.
#include <string>

#include "platform/scene/Component.h"

namespace Orvel::Core {

class ItemHoldableVisuals : public Component {
public:
    std::string showGroupPostfix;
    const std::string& GetShowGroupPostifx() const { return showGroupPostfix; }
};

}  // namespace Orvel::Core
