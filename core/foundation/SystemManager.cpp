#include "core/foundation/SystemManager.h"

namespace Orvel::Core {

std::unordered_map<std::type_index, Ref<ISystem>>& SystemManager::Systems() {
    static std::unordered_map<std::type_index, Ref<ISystem>> systems(4);
    return systems;
}

}  // namespace Orvel::Core
