#pragma once
// Tweens of UI elements: the slide-ins and shakes of buttons and panels move anchored positions.
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace Orvel {

// Moves an element's anchored position to `to` (canvas units); ends quietly with the element.
inline Tween TweenAnchoredPosition(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration) {
    Ref<RectTransform> target(&rect);
    return tweens.Vector(
        rect,
        [target] {
            const Vec2 p = target ? target->anchoredPosition : Vec2{};
            return Vec3{p.x, p.y, 0};
        },
        [target](Vec3 v) {
            if (RectTransform* r = target.Get()) r->anchoredPosition = {v.x, v.y};
        },
        {to.x, to.y, 0}, duration);
}

}  // namespace Orvel
