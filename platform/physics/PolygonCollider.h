#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace Orvel {

// A simple polygon (convex or not, either winding) in the collider's local space.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const override;
    Bounds ComputeBounds(const Affine2& localToWorld) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace Orvel
