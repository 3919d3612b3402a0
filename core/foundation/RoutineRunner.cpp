/*
 * Registers the component as a service of the running world while enabled; a second live one makes
 * Add throw.
 */
#include "core/foundation/RoutineRunner.h"

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void RoutineRunner::OnEnable() { SystemManager::Add<RoutineRunner>(this); }
void RoutineRunner::OnDisable() { SystemManager::Remove<RoutineRunner>(this); }


ORVEL_REGISTER_COMPONENT(RoutineRunner) {}

}  // namespace Orvel::Core
