#pragma once
#include <functional>
#include <utility>

#include "platform/scene/Component.h"

namespace Orvel::Core {

// Relays the trigger contacts of its object's collider to callbacks owned elsewhere.
class TriggerTunnel : public Component {
public:
    using Callback = std::function<void(Collider& other)>;

    // Replaces both callbacks; either may be empty.
    void RegisterCallbacks(Callback onEnter, Callback onExit) {
        onEnter_ = std::move(onEnter);
        onExit_ = std::move(onExit);
    }

    void OnTriggerEnter(Collider& other) override {
        if (onEnter_) onEnter_(other);
    }
    void OnTriggerExit(Collider& other) override {
        if (onExit_) onExit_(other);
    }

private:
    Callback onEnter_;
    Callback onExit_;
};

}  // namespace Orvel::Core
