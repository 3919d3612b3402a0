#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

// One template of a spawner and how many of it may be out at once. In scene data an entry is
// {"item": "path/to/template", "count": n}; at creation the spawner rebuilds the list with one
// entry per template.
struct SpawnInfo {
    Ref<SceneObject> item;
    int numAvailableSpawns = 1;
    int numSpawned = 0;

    // Adds one if below the limit; answers whether it did.
    bool IncreaseSpawnCount() {
        if (numSpawned >= numAvailableSpawns) return false;
        ++numSpawned;
        return true;
    }
    void DecreaseSpawnCount() {
        if (numSpawned > 0) --numSpawned;
    }
    void ResetSpawnCount() { numSpawned = 0; }
};

}  // namespace Orvel::Core
