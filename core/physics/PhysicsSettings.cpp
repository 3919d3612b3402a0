/*
 * Publishes the depth value through SystemManager from creation to destruction, so other code can
 * look it up without a reference.
 */
#include "core/physics/PhysicsSettings.h"

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void PhysicsSettings::OnCreate() { SystemManager::Add<PhysicsSettings>(this); }
void PhysicsSettings::OnDestroy() { SystemManager::Remove<PhysicsSettings>(this); }

ORVEL_REGISTER_COMPONENT(PhysicsSettings) { type.Field("depth", &PhysicsSettings::depth); }

}  // namespace Orvel::Core
