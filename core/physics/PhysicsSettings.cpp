#include "core/physics/PhysicsSettings.h"

#include "core/foundation/SystemManager.h"

namespace Orvel::Core {

void PhysicsSettings::OnCreate() { SystemManager::Add<PhysicsSettings>(this); }
void PhysicsSettings::OnDestroy() { SystemManager::Remove<PhysicsSettings>(this); }

}  // namespace Orvel::Core
