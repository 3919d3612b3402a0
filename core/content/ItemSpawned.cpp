#include "core/content/ItemSpawned.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void ItemSpawned::OnDestroy() {
    // Moved out first: the callback may clear or replace it.
    Callback callback = std::move(onDestroyed_);
    onDestroyed_ = nullptr;
    if (callback) callback(*this);
}

ORVEL_REGISTER_COMPONENT(ItemSpawned) {}

}  // namespace Orvel::Core
