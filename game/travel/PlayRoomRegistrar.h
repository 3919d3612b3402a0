#pragma once
#include "core/physics/PhysicsRoom.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// Keeps a play place's floor room registered while enabled, for a place that stands open on its
// own (a sandbox, a test room) rather than being opened by the train's arrival.
class PlayRoomRegistrar : public Component {
public:
    Ref<Core::PhysicsRoom> room;  // the room on this object when not set

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Core::PhysicsRoom> registered_;
};

}  // namespace Orvel::Game
