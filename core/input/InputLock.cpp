#include "core/input/InputLock.h"

#include "core/input/InputManager.h"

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

}  // namespace Orvel::Core
