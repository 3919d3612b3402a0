/*
 * Registers the bag as a component with just the shared spawner fields and operations.
 */
#include "core/content/ItemSpawnerBag.h"

#include "core/content/ItemSpawnerFields.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(ItemSpawnerBag) { DescribeItemSpawner(type); }

}  // namespace Orvel::Core
