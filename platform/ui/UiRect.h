/*
 * Holds the rectangle that layout, clipping and hit testing share; Contains and Intersect expect a
 * width and height that are not negative.
 */
#pragma once
#include "platform/math/Vec2.h"

namespace Orvel {

// A rectangle in canvas units, from its bottom-left corner, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    UiRect Intersect(const UiRect& o) const {
        float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        float x1 = Max().x < o.Max().x ? Max().x : o.Max().x, y1 = Max().y < o.Max().y ? Max().y : o.Max().y;
        // Rectangles that don't meet get size 0, not a negative one: spans 0 to 10 and 20 to 30
        // give x 20, width 0.
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace Orvel
