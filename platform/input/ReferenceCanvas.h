#pragma once
#include "platform/math/Vec2.h"

namespace Orvel {

// Touch positions independent of the screen's size and aspect: pixels of the 2048 x 1536
// reference screen the scenes are laid out for, origin bottom-left, y up. A point keeps its
// world position at any screen size, because the view is framed the same way everywhere (a wider
// screen keeps the full height and shows more at the sides, a narrower one keeps the 4:3 width with
// bars above and below): so a wide screen's side areas lie left of 0 or right of 2048.
// A point or movement on the canvas, kept in doubles so that a screen position taken there and
// back at one screen size comes back as the same float.
struct CanvasPoint {
    double x = 0;
    double y = 0;
};

struct ReferenceCanvas {
    static constexpr float kWidth = 2048.0f;
    static constexpr float kHeight = 1536.0f;

    int screenWidth = 0;
    int screenHeight = 0;

    // The canvas as the screen of the given size frames it.
    static ReferenceCanvas ForScreen(int width, int height) { return {width, height}; }
    // The canvas of the present Screen size.
    static ReferenceCanvas Current();

    CanvasPoint FromScreen(Vec2 screen) const;
    Vec2 ToScreen(CanvasPoint reference) const;
    // Movements scale by the one factor of the two axes (no offset).
    CanvasPoint DeltaFromScreen(Vec2 screen) const;
    Vec2 DeltaToScreen(CanvasPoint reference) const;
    // Canvas pixels per screen pixel.
    double Scale() const;
};

}  // namespace Orvel
