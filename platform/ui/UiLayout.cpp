/*
 * Computes an element's rectangle from its anchors, pivot and offsets.
 */
#include "platform/ui/UiLayout.h"

#include "platform/ui/RectTransform.h"

namespace Orvel::UiLayout {

UiRect Place(const RectTransform& e, const UiRect& p) {
    Vec2 a0{p.x + p.width * e.anchorMin.x, p.y + p.height * e.anchorMin.y};
    Vec2 a1{p.x + p.width * e.anchorMax.x, p.y + p.height * e.anchorMax.y};
    // sizeDelta adds to the anchor span: anchors 0 and 1 in a 200-wide parent with -20 give 180.
    Vec2 size{a1.x - a0.x + e.sizeDelta.x, a1.y - a0.y + e.sizeDelta.y};
    Vec2 reference{a0.x + (a1.x - a0.x) * e.pivot.x, a0.y + (a1.y - a0.y) * e.pivot.y};
    Vec2 pivotPoint = reference + e.anchoredPosition;
    return {pivotPoint.x - size.x * e.pivot.x, pivotPoint.y - size.y * e.pivot.y, size.x, size.y};
}

}  // namespace Orvel::UiLayout
