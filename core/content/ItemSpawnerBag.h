#pragma once
#include "core/content/ItemSpawner.h"

namespace Orvel::Core {

// A spawner that is always open: a bag whose pockets refill whenever an item is taken.
class ItemSpawnerBag : public ItemSpawner {
public:
    bool isOpen() const override { return true; }
};

}  // namespace Orvel::Core
