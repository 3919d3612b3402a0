/*
 * Looks up the teleport on its own object at creation; without one, teleport() gives null.
 */
#include "core/characters/CharacterContainer.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void CharacterContainer::OnCreate() { teleport_ = Ref<Teleport>(GetObject().GetComponent<Teleport>()); }

ORVEL_REGISTER_COMPONENT(CharacterContainer) {}

}  // namespace Orvel::Core
