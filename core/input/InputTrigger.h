#pragma once
#include "core/foundation/CallbackList.h"
#include "core/input/IInputTarget.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Relays a touch-down on its object to a callback list set in the scene.
class InputTrigger : public Component, public IInputTarget {
public:
    CallbackList<> triggerEvent;

    void OnTouchDown() override { triggerEvent.Invoke(); }
    void OnTouchUp() override {}
};

}  // namespace Orvel::Core
