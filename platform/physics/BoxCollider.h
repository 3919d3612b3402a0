#pragma once
#include "platform/physics/Collider.h"

namespace Orvel {

// An axis-aligned box in the collider's local space, scaled and rotated with the transform.
class BoxCollider : public Collider {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const Affine2& toBody, detail::ShapeSink& sink) const override;
    Bounds ComputeBounds(const Affine2& localToWorld) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace Orvel
