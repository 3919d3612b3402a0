#include "game/travel/TrainSeatsLink.h"

#include "core/characters/Character.h"
#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

void TrainSeatsLink::OnCreate() { Core::SystemManager::Add(this); }
void TrainSeatsLink::OnDestroy() { Core::SystemManager::Remove(this); }

void TrainSeatsLink::OnEnable() { StartRoutine(HoldRidersRoutine()); }

Routine TrainSeatsLink::HoldRidersRoutine() {
    auto anyStarting = [this] {
        bool starting = false;
        if (const Core::SeatsForCharacters* s = seats.Get())
            s->ForEachTakenSeat([&](Transform& rider) {
                if (const auto* c = rider.Owner().GetComponent<Core::Character>(); c && c->isInitializing()) starting = true;
            });
        return starting;
    };
    // A rider's start waits for a floor room, which only a place gives: this may last a whole ride.
    do {
        co_await NextFrame{};
        if (Core::SeatsForCharacters* s = seats.Get()) s->ForceUpdatePositions();
    } while (anyStarting());
}

ORVEL_REGISTER_COMPONENT(TrainSeatsLink) { type.Field("seats", &TrainSeatsLink::seats); }

}  // namespace Orvel::Game
