/*
 * Deactivates the object that owns a collider once that collider enters the trigger; nothing here
 * activates it again.
 */
#include "core/physics/TriggerObjectDisabler.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void TriggerObjectDisabler::OnTriggerEnter(Collider& other) { other.GetObject().SetActive(false); }

ORVEL_REGISTER_COMPONENT(TriggerObjectDisabler) {}

}  // namespace Orvel::Core
