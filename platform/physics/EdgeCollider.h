#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace Orvel {

// An open polyline of two-sided edges. It has no inside: points never overlap it.
class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const override;
    Bounds ComputeBounds(const Affine2& localToWorld) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Orvel
