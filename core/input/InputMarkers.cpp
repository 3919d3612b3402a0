/*
 * Makes the input markers known to the component registry; none of them exposes a field to data.
 */
#include "core/input/InputMarkers.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(InputIgnoreTarget) {}
ORVEL_REGISTER_COMPONENT(InputPriorityTarget) {}
ORVEL_REGISTER_COMPONENT(InputSingleOnly) {}
ORVEL_REGISTER_COMPONENT(InputStaticTarget) {}

}  // namespace Orvel::Core
