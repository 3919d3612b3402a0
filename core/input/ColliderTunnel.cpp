/*
 * Makes the relay a registered component whose one callback list is a scene field.
 */
#include "core/input/ColliderTunnel.h"

#include "core/foundation/CallbackListField.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(ColliderTunnel) { type.Field("tunnelEvent", &ColliderTunnel::tunnelEvent); }

}  // namespace Orvel::Core
