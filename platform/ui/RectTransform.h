#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace Orvel {

class Canvas;

// The place of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own rectangle), the pivot's offset from the anchors' reference point,
// and the size beyond the anchors' span. The object's local scale scales it about its pivot.
// Everything is in canvas units (reference pixels). The nearest Canvas above (or on) the object is
// the root; its rectangle is the whole screen in canvas units.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }
    void SetSize(Vec2 size);  // the size delta that gives this size in the current parent

    // The rectangle in the parent's (unscaled) space.
    UiRect Rect() const;
    // The rectangle on the canvas, every scale above included.
    UiRect CanvasRect() const;
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }

    // The pivot's offset from the parent's pivot, as local positions are.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);

    // The canvas this element is drawn on, or null when there is none above it.
    Canvas* GetCanvas() const;
    // The parent's rectangle in its own space (the canvas's when the parent is the canvas).
    UiRect ParentRect() const;

private:
    // Maps a point of this element's space onto the canvas.
    Vec2 ToCanvas(Vec2 p) const;
};

}  // namespace Orvel
