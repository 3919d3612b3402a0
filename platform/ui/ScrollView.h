#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Orvel {

// Scrolls a content rectangle inside a viewport (its own rectangle unless set) with the finger,
// coasting on after the release and slowing down; the content never leaves the viewport's edges
// (a content smaller than the viewport stays at its top).
class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of the speed left after one second

    // How far the content is scrolled from its top (vertical) or left, in canvas units.
    Vec2 ScrollOffset() const { return offset_; }
    // Moves the content by a drag of canvas units (y up), clamped.
    void ScrollBy(Vec2 delta);
    void Release(Vec2 velocity);
    void Grab() { velocity_ = {}; }
    Vec2 Velocity() const { return velocity_; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    RectTransform* Viewport();
    void Clamp();

    Vec2 offset_{};
    Vec2 velocity_{};
    Vec2 contentStart_{};
};

}  // namespace Orvel
