/*
 * Works out where a UI element lies by recursion: Rect places it in ParentRect, which asks the
 * parent for its own Rect, up to the canvas. Nothing is cached, so a change to an ancestor shows
 * at the next call, at the cost of a walk up the tree each time. Scale is left out of these
 * rectangles and enters only in ToCanvas, which CanvasRect uses.
 */
#include "platform/ui/RectTransform.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace Orvel {

Canvas* RectTransform::GetCanvas() const {
    for (SceneObject* o = &GetObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

UiRect RectTransform::ParentRect() const {
    SceneObject* parent = GetObject().Parent();
    if (!parent || GetObject().GetComponent<Canvas>()) {
        const Canvas* c = GetCanvas();
        return c ? c->Rect() : UiRect{};
    }
    if (const Canvas* c = parent->GetComponent<Canvas>()) return c->Rect();
    if (const RectTransform* r = parent->GetComponent<RectTransform>()) return r->Rect();
    // A parent with neither component is skipped over: the element is laid out against the whole
    // canvas, or an empty rectangle when there is no canvas.
    const Canvas* c = GetCanvas();
    return c ? c->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const { return UiLayout::Place(*this, ParentRect()); }

void RectTransform::SetSize(Vec2 size) {
    UiRect parent = ParentRect();
    // In a 400 wide parent, anchors 0.25 to 0.75 span 200, so a width of 250 stores 50. The delta
    // is not updated if the parent later changes size.
    sizeDelta = {size.x - parent.width * (anchorMax.x - anchorMin.x), size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::LocalPosition() const {
    UiRect r = Rect(), p = ParentRect();
    // The centre stands in for the parent's pivot when the parent is a canvas or has no
    // RectTransform.
    Vec2 parentPivot{0.5f, 0.5f};
    if (SceneObject* parent = GetObject().Parent())
        if (const RectTransform* pr = parent->GetComponent<RectTransform>(); pr && !parent->GetComponent<Canvas>())
            parentPivot = pr->pivot;
    Vec2 own{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    return own - Vec2{p.x + p.width * parentPivot.x, p.y + p.height * parentPivot.y};
}

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

Vec2 RectTransform::ToCanvas(Vec2 p) const {
    for (const SceneObject* o = &GetObject(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) break;
        const RectTransform* r = o->GetComponent<RectTransform>();
        if (!r) continue;
        UiRect rect = r->Rect();
        Vec2 pivotPoint{rect.x + rect.width * r->pivot.x, rect.y + rect.height * r->pivot.y};
        Vec3 s = o->GetTransform().LocalScale();
        // Scales about this level's pivot, from the element outwards: with the pivot at x 100 and
        // scale 2, x 110 becomes 120.
        p = pivotPoint + Vec2{(p.x - pivotPoint.x) * s.x, (p.y - pivotPoint.y) * s.y};
    }
    return p;
}

UiRect RectTransform::CanvasRect() const {
    UiRect r = Rect();
    Vec2 a = ToCanvas(r.Min()), b = ToCanvas(r.Max());
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ORVEL_REGISTER_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace Orvel
