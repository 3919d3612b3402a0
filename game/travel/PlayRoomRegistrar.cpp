/*
 * Registers a physics room while this component is enabled, taking the room field first and the
 * object's own room otherwise.
 */
#include "game/travel/PlayRoomRegistrar.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

void PlayRoomRegistrar::OnEnable() {
    Core::PhysicsRoom* target = room ? room.Get() : GetObject().GetComponent<Core::PhysicsRoom>();
    if (!target) {
        Log::Error("PlayRoomRegistrar on '", GetObject().Name(), "' has no room to register");
        return;
    }
    target->Register();
    // Kept so that OnDisable unregisters this same room, even if the field was changed meanwhile.
    registered_ = target;
}

void PlayRoomRegistrar::OnDisable() {
    if (Core::PhysicsRoom* target = registered_.Get()) target->Unregister();
    registered_ = {};
}

ORVEL_REGISTER_COMPONENT(PlayRoomRegistrar) { type.Field("room", &PlayRoomRegistrar::room); }

}  // namespace Orvel::Game
