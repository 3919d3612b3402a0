#pragma once
#include "platform/physics/Collider.h"

namespace Orvel {

// A circle; under a non-uniform scale it takes the larger of the two scale factors.
class CircleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const override;
    Bounds ComputeBounds(const Affine2& localToWorld) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Orvel
