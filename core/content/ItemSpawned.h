#pragma once
#include <functional>

#include "platform/scene/Component.h"

namespace Orvel::Core {

// Marks an item a spawner made. Its callback tells the spawner when the item's object goes, so
// the spawner can count it as no longer out.
class ItemSpawned : public Component {
public:
    using Callback = std::function<void(ItemSpawned&)>;

    void SetCallback(Callback callback) { onDestroyed_ = std::move(callback); }
    bool HasCallback() const { return static_cast<bool>(onDestroyed_); }

    void OnDestroy() override;

private:
    Callback onDestroyed_;
};

}  // namespace Orvel::Core
