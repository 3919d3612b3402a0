#pragma once
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace Orvel {

// The root of a UI: drawn over the world in screen space, scaled from a reference resolution.
// The scale blends (in log space) between matching the screen's width (0) and its height (1).
class Canvas : public Component {
public:
    Vec2 referenceResolution{2048, 1536};
    float matchWidthOrHeight = 1.0f;  // the scenes keep their height and show more at the sides
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The whole screen in canvas units.
    UiRect Rect() const;
    // A screen point (pixels, origin bottom-left) in canvas units, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // The screen's size in pixels (the canvas's pixel rectangle).
    Vec2 PixelSize() const;
    uint64_t Sequence() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence_ = 0;
};

}  // namespace Orvel
