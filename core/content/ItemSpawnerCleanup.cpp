/*
 * Looks up the spawner on its own object at creation and, on leaving, has it destroy the items
 * still under the same root.
 */
#include "core/content/ItemSpawnerCleanup.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void ItemSpawnerCleanup::OnCreate() { spawner_ = GetObject().GetComponent<ItemSpawner>(); }

void ItemSpawnerCleanup::OnLeave() {
    if (ItemSpawner* spawner = spawner_.Get()) spawner->ReturnAll(true);
}

ORVEL_REGISTER_COMPONENT(ItemSpawnerCleanup) {}

}  // namespace Orvel::Core
