#include "game/travel/TravelBase.h"

#include "core/foundation/SystemManager.h"

namespace Orvel::Game {

void TravelBase::OnFirstFrame() { Machine(); }

ITravelRailMachine* TravelBase::Machine() {
    if (!machine_) machine_.Reset(Core::SystemManager::Get<ITravelRailMachine>());
    return machine_.Get();
}

void TravelBase::BeginTravel(bool fromStandStill, EdgeCollider* track, std::function<void()> onEnd) {
    if (track) Machine()->StartTravel(fromStandStill, track, overrideUp_);
    onEnd_ = std::move(onEnd);
}

void TravelBase::End() {
    overrideUp_.reset();
    // Taken out first: the callback may begin the next run on this component.
    std::function<void()> onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace Orvel::Game
