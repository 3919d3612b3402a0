#pragma once
// The base of the three runs of the side-view train (into a place, out of a place, through a
// tunnel): the rail machine it drives, the callback of the current run and an up vector to hand
// the machine when a run starts.
#include <functional>
#include <optional>

#include "game/travel/TravelRailMachine.h"
#include "game/travel/TravelRatio.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class TravelBase : public Component {
public:
    // The least share of a run's speed its curves may give while the train still has a way to go:
    // curve data at 0 there would leave the train standing and the travel waiting for ever.
    static constexpr float kMinSpeedShare = 0.05f;

    void SetOverrideUp(std::optional<Vec3> up) { overrideUp_ = up; }
    // Starts the machine on `track` when one is given; `onEnd` is called by End().
    void BeginTravel(bool fromStandStill, EdgeCollider* track, std::function<void()> onEnd);
    virtual void End();

    void OnFirstFrame() override;

protected:
    // The rail machine service, looked up when first needed (a run may begin before the first frame).
    ITravelRailMachine* Machine();

    std::optional<Vec3> overrideUp_;

private:
    Ref<ITravelRailMachine> machine_;
    std::function<void()> onEnd_;
};

}  // namespace Orvel::Game
