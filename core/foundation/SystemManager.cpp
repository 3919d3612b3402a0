#include "core/foundation/SystemManager.h"

namespace Orvel::Core {

size_t SystemManager::NextKeyId() {
    // Key numbering only: the ids say nothing of any world.
    static size_t next = 0;
    return next++;
}

SystemManager::Registry* SystemManager::Running(bool required) {
    Services* services = Services::Running();
    if (!services) {
        if (required) throw SystemManagerError("Systems are kept by the running world, and no world is running");
        return nullptr;
    }
    return &services->Get<Registry>();
}

}  // namespace Orvel::Core
