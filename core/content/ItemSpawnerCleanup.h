#pragma once
#include "core/content/IDestinationObject.h"
#include "core/content/ItemSpawner.h"

namespace Orvel::Core {

// Clears what the spawner on the same object made once the place it stands in is left, so a
// place comes back tidy. Items carried into another hierarchy (the train) stay.
class ItemSpawnerCleanup : public Component, public IDestinationObject {
public:
    ItemSpawner* Spawner() const { return spawner_.Get(); }

    void OnCreate() override;
    void OnEnter() override {}
    void OnBeginLeave() override {}
    void OnLeave() override;

private:
    Ref<ItemSpawner> spawner_;
};

}  // namespace Orvel::Core
