#pragma once
#include "core/characters/SeatsForCharacters.h"
#include "core/foundation/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// The scene service that points to the side-view train's seats.
class TrainSeatsLink : public Component, public Core::ISystem {
public:
    Ref<Core::SeatsForCharacters> seats;

    Core::SeatsForCharacters* GetSeats() const { return seats.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Orvel::Game
