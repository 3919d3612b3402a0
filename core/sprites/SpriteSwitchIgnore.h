#pragma once
// Keeps a resolver out of a sprite switcher's defaults; with doInitialUpdate the switcher still
// sets its label once at set-up (prefix applied).
#include "platform/scene/Component.h"

namespace Orvel::Core {

class SpriteSwitchIgnore : public Component {
public:
    bool doInitialUpdate = true;
};

}  // namespace Orvel::Core
