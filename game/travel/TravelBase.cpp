#include "game/travel/TravelBase.h"

#include <cmath>

#include "core/foundation/SystemManager.h"
#include "platform/math/MathUtil.h"

namespace Orvel::Game {

void TravelBase::OnFirstFrame() { Machine(); }

ITravelRailMachine* TravelBase::Machine() {
    if (!machine_) machine_.Reset(Core::SystemManager::Get<ITravelRailMachine>());
    return machine_.Get();
}

float TravelBase::Ratio01(float num, float den) {
    if (den == 0.0f) return 0.0f;
    const float r = num / den;
    return std::isnan(r) ? 0.0f : Math::Clamp01(r);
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
