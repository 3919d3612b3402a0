/*
 * Registers a marker component that has no fields or operations.
 */
#include "core/physics/PhysicsFallOntoIgnore.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(PhysicsFallOntoIgnore) {}

}  // namespace Orvel::Core
