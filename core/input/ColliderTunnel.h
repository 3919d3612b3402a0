#pragma once
#include "core/foundation/CallbackList.h"
#include "platform/scene/Component.h"

namespace Orvel {
class SceneObject;
}

namespace Orvel::Core {

// Relays enter and leave calls, bound in the scene to other components' callback lists, to one
// list: (true, object) on enter, (false, object) on leave.
class ColliderTunnel : public Component {
public:
    CallbackList<bool, SceneObject*> tunnelEvent;

    void Enter(SceneObject* object) { tunnelEvent.Invoke(true, object); }
    void Leave(SceneObject* object) { tunnelEvent.Invoke(false, object); }
};

}  // namespace Orvel::Core
