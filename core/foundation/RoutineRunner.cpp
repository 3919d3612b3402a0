#include "core/foundation/RoutineRunner.h"

#include "core/foundation/SystemManager.h"

namespace Orvel::Core {

void RoutineRunner::OnEnable() { SystemManager::Add<RoutineRunner>(this); }
void RoutineRunner::OnDisable() { SystemManager::Remove<RoutineRunner>(this); }

}  // namespace Orvel::Core
