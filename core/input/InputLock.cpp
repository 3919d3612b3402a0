#include "core/input/InputLock.h"

#include "core/input/InputManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void InputLock::OnEnable() {
    if (holding_ || !InputManager::Instance()) return;
    holding_ = true;
    InputManager::SetIsLocked(true);
}

void InputLock::OnDisable() {
    if (!holding_) return;
    holding_ = false;
    InputManager::SetIsLocked(false);
}

// No settings: a lock holds while it is enabled, so data switches it through "enabled".
ORVEL_REGISTER_COMPONENT(InputLock) {}

}  // namespace Orvel::Core
