#pragma once
// The train's ride through a tunnel between the map and a place: a tunnel for the way in, one for
// the way out, or a random one without repeats from a set. The ride ends when the tunnel's end node
// is no longer ahead of the train.
#include <vector>

#include "core/foundation/Queues.h"
#include "game/travel/TravelBase.h"
#include "game/travel/TunnelRecord.h"

namespace Orvel::Game {

class TravelInTunnel : public TravelBase {
public:
    std::vector<Tunnel> tunnels;
    Tunnel tunnelEnter;
    Tunnel tunnelLeave;

    void Begin(bool enter, std::function<void()> onEnd);
    void HideVisuals();

    void OnCreate() override;

private:
    const Tunnel* Choose(bool enter);
    Routine RideRoutine(Tunnel tunnel);

    std::vector<Tunnel> activeTunnels_;
    Core::QueueInt tunnelIndices_;
    Ref<SceneObject> lastRoot_;
    RoutineHandle ride_{};
};

}  // namespace Orvel::Game
