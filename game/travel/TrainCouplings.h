#pragma once
// The couplings between a train's engine and carriages, drawn by both trains: each coupling is an
// open sprite shape from one end node to the other.
#include <vector>

#include "platform/render/SpriteShape.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

// Coupling i sits on node 2i + 1 and reaches node 2i with its spline's point 1.
inline void UpdateCouplings(const std::vector<Ref<Transform>>& nodes, const std::vector<Ref<SpriteShape>>& shapes) {
    for (size_t i = 0; i < shapes.size(); ++i) {
        SpriteShape* shape = shapes[i].Get();
        if (!shape || 2 * i + 1 >= nodes.size()) continue;
        const Transform* to = nodes[2 * i].Get();
        const Transform* from = nodes[2 * i + 1].Get();
        if (!to || !from) continue;
        Transform& t = shape->GetTransform();
        t.SetPosition(from->Position());
        if (shape->PointCount() > 1) shape->SetPosition(1, t.InverseTransformPoint(to->Position()).xy());
    }
}

}  // namespace Orvel::Game
