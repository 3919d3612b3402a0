#pragma once
#include "core/characters/SeatsForCharacters.h"
#include "core/foundation/ISystem.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// The scene service that points to the side-view train's seats. When the train is switched on again
// its riders' physics starts over (a figure switched on looks for its floor): until that is done the
// riders are held on their seats, so they neither drop to the floor nor land in the next place's room.
class TrainSeatsLink : public Component, public Core::ISystem {
public:
    Ref<Core::SeatsForCharacters> seats;

    Core::SeatsForCharacters* GetSeats() const { return seats.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;

private:
    Routine HoldRidersRoutine();
};

}  // namespace Orvel::Game
