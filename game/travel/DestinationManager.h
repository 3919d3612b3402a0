#pragma once
// The scene service that knows every place, one slot per place, remembers which one the train is
// at, starts the travel into a place when the map's train reaches a track piece that leads to one,
// and the travel out when the child pulls the place's lever. The travel itself is the travel manager's.
#include <array>
#include <string>

#include "core/foundation/ISystem.h"
#include "game/travel/EDestination.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class CameraFocusSystem;
class Destination;
class TravelManager;

class DestinationManager : public Component, public Core::ISystem {
public:
    float leaveDelay = 1.0f;
    float leaveStartDelay = 1.0f;
    // The scene that holds the places, loaded additively when the start finds it missing; named
    // here because scenes are registered in the order of their file names. Empty: loaded by others.
    std::string destinationsScene;

    void Travel(EDestination to);
    void SetDestination(Destination* destination);
    bool IsAllDestinationsSet() const;
    Destination* GetCurrentDestination() const { return currentDestination_.Get(); }
    Destination* GetDestination(EDestination type) const;

    // True while a play place (not the intro) is ready for play; false from the lever's pull.
    bool isAtDestination() const { return isAtDestination_; }
    // True from the moment a departure starts until the next Travel call; one flag per world.
    static bool IsLeavingDestination();
    static void SetIsLeavingDestination(bool leaving);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;

private:
    Routine StartRoutine_();
    void OnReadyDestination(EDestination type);
    void OnWantsToLeave(Destination& destination);
    void OnEnteredDestination();

    std::array<Ref<Destination>, kDestinationSlotCount> destinations_{};
    Ref<Destination> currentDestination_;
    Ref<TravelManager> travelManager_;
    Ref<CameraFocusSystem> focusSystem_;
    bool isAtDestination_ = false;
};

}  // namespace Orvel::Game
