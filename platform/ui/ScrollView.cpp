/*
 * Scrolls by keeping an offset from the content's starting position and writing the sum to its
 * anchoredPosition. Drags and coasting both go through ScrollBy and then Clamp, so the limits hold
 * for either. Release sets the speed that OnUpdate uses up, and Grab clears it.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel {

void ScrollView::OnCreate() {
    if (content) contentStart_ = content->anchoredPosition;
}

RectTransform* ScrollView::Viewport() {
    if (viewport) return viewport.Get();
    return GetObject().GetComponent<RectTransform>();
}

void ScrollView::ScrollBy(Vec2 delta) {
    if (!content) return;
    // Dragging up shows what lies further down the page.
    if (vertical) offset_.y += delta.y;
    if (horizontal) offset_.x -= delta.x;
    Clamp();
}

void ScrollView::Clamp() {
    RectTransform* view = Viewport();
    if (!content || !view) return;
    UiRect v = view->Rect(), c = content->Rect();
    // The offset runs from 0 to the overhang: content 1000 high in a 600 high viewport scrolls 0
    // to 400, and smaller content stays at 0.
    float maxY = std::max(0.0f, c.height - v.height), maxX = std::max(0.0f, c.width - v.width);
    Vec2 clamped{std::clamp(offset_.x, 0.0f, maxX), std::clamp(offset_.y, 0.0f, maxY)};
    // Hitting a limit stops coasting on that axis only; the other goes on.
    if (clamped.x != offset_.x) velocity_.x = 0;
    if (clamped.y != offset_.y) velocity_.y = 0;
    offset_ = clamped;
    content->anchoredPosition = {contentStart_.x - offset_.x, contentStart_.y + offset_.y};
}

void ScrollView::Release(Vec2 velocity) { velocity_ = inertia ? velocity : Vec2{}; }

void ScrollView::OnUpdate() {
    if (velocity_.x == 0 && velocity_.y == 0) return;
    float dt = Time::DeltaTime();
    ScrollBy(velocity_ * dt);
    // Raising the rate to the frame time makes slowing independent of frame rate: at 0.135, two
    // half-second steps keep 0.367 each, 0.135 together.
    float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ = velocity_ * keep;
    // The decay alone would approach zero without a clear end, so coasting stops below one canvas
    // unit per second on both axes.
    if (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1) velocity_ = {};
}

ORVEL_REGISTER_COMPONENT(ScrollView) {
    type.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("vertical", &ScrollView::vertical)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate);
}

}  // namespace Orvel
