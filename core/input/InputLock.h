#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Locks input while it is enabled. Locks add up: input is free only when every lock is off.
class InputLock : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Only a lock this component took is given back, so a lock enabled before the input manager
    // existed cannot release somebody else's.
    bool holding_ = false;
};

}  // namespace Orvel::Core
