/*
 * Registers the component without fields, as its presence alone counts.
 */
#include "core/physics/Ground.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(Ground) {}

}  // namespace Orvel::Core
