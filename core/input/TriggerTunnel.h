#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/Component.h"

namespace Orvel::Core {

// Relays the trigger contacts of its object's collider to callbacks owned elsewhere.
class TriggerTunnel : public Component {
public:
    using Callback = std::function<void(Collider& other)>;

    // Replaces both callbacks; either may be empty.
    void RegisterCallbacks(Callback onEnter, Callback onExit) {
        onEnter_ = onEnter ? std::make_shared<const Callback>(std::move(onEnter)) : nullptr;
        onExit_ = onExit ? std::make_shared<const Callback>(std::move(onExit)) : nullptr;
    }

    void OnTriggerEnter(Collider& other) override { Run(onEnter_, other); }
    void OnTriggerExit(Collider& other) override { Run(onExit_, other); }

private:
    // Held for the call: a callback that replaces the callbacks stays alive until it returns.
    static void Run(std::shared_ptr<const Callback> callback, Collider& other) {
        if (callback) (*callback)(other);
    }

    std::shared_ptr<const Callback> onEnter_;
    std::shared_ptr<const Callback> onExit_;
};

}  // namespace Orvel::Core
