#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// A trigger area that switches off every object whose collider enters it.
class TriggerObjectDisabler : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Orvel::Core
