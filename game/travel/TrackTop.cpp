/*
 * Settles at creation whether a map piece is a rail or a junction, and answers which piece can
 * follow it. A rail copies its collider's points; a junction builds a queue of connection indices
 * instead. Random choice draws on that queue, so it gives null on a rail.
 */
#include "game/travel/TrackTop.h"

#include "core/input/InputManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void TrackTop::OnCreate() {
    if (EdgeCollider* edge = GetObject().GetComponent<EdgeCollider>()) {
        isRail_ = true;
        const Transform& t = GetTransform();
        points_.reserve(edge->Points().size());
        // The offset is local, so it is added before the transform: point (2, 0) with offset (1,
        // 0) on an unrotated, unscaled object at (10, 0) becomes (13, 0). Moving the object later
        // does not move the points.
        for (Vec2 p : edge->Points()) points_.push_back(t.TransformPoint(Vec3(p + edge->Offset(), 0)).xy());
        // The rail is only a drawing aid for the points; it must not take touches or casts.
        World::Current()->Destroy(*edge);
        return;
    }
    connectionIndices_.emplace();
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(connections.size()); ++i) indices.push_back(i);
    connectionIndices_->SetupFrom(indices);
}

float TrackTop::Length() const {
    float length = 0;
    // Points (0, 0), (3, 4) and (3, 10) give 5 + 6 = 11; fewer than two points give 0.
    for (size_t i = 1; i < points_.size(); ++i) length += Vec2::Distance(points_[i - 1], points_[i]);
    return length;
}

bool TrackTop::GetSingleConnection(TrackTop*& track) const {
    track = nullptr;
    if (connections.size() != 1) return false;
    // The result speaks for the count alone: a single connection that is not set gives true with a
    // null track.
    track = connections[0].Get();
    return true;
}

TrackTop* TrackTop::GetRandomConnection() {
    if (!connectionIndices_ || connections.empty()) return nullptr;
    const int i = connectionIndices_->Fetch(true);
    return i >= 0 && i < static_cast<int>(connections.size()) ? connections[i].Get() : nullptr;
}

TrackTop* TrackTop::GetSelectedConnection() const {
    for (const Ref<TrackTop>& c : connections) {
        TrackTop* track = c.Get();
        if (!track) continue;
        const Transform* node = track->selectionNode.Get();
        if (node && Core::InputManager::IsObjectHit(&node->Owner())) return track;
    }
    return nullptr;
}

ORVEL_REGISTER_COMPONENT(TrackTop) {
    type.Field("teleportToStart", &TrackTop::teleportToStart)
        .Field("toDestination", &TrackTop::toDestination)
        .Field("selectionNode", &TrackTop::selectionNode)
        .Field("connections", &TrackTop::connections);
}

}  // namespace Orvel::Game
