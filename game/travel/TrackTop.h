#pragma once
#include <optional>
#include <vector>

#include "core/foundation/Queues.h"
#include "game/travel/EDestination.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

// One piece of the map's track. A piece whose object carries an edge collider is a rail: the
// collider's points, in world positions, become the piece's points and the collider goes. A piece
// without one is a junction: it has no points and passes the train on to a random one of its
// connections, none repeated until all were used.
class TrackTop : public Component {
public:
    bool teleportToStart = false;
    EDestination toDestination = EDestination::None;
    Ref<Transform> selectionNode;  // tapped to choose this piece where it is offered
    std::vector<Ref<TrackTop>> connections;

    const std::vector<Vec2>& points() const { return points_; }
    int numPoints() const { return static_cast<int>(points_.size()); }
    bool isEmpty() const { return !isRail_; }
    // Along its points.
    float Length() const;

    bool ShouldTeleport() const { return teleportToStart; }
    bool ShouldSlowDown() const { return connections.size() > 1; }
    EDestination GetDestination() const { return toDestination; }
    bool GetSingleConnection(TrackTop*& track) const;
    TrackTop* GetRandomConnection();
    // The first connection whose tap target the current touch hits, or none.
    TrackTop* GetSelectedConnection() const;

    void OnCreate() override;

private:
    std::vector<Vec2> points_;
    bool isRail_ = false;
    std::optional<Core::QueueInt> connectionIndices_;
};

}  // namespace Orvel::Game
