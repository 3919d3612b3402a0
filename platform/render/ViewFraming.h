#pragma once
#include "platform/math/Vec2.h"

namespace Orvel {

// A rectangle of output pixels, y down.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};

// Where the world shows on the output. The scenes are laid out for a 4:3 screen: a wider
// output keeps the full height and shows more at the sides (the screen adaption moves edge
// objects outwards); a narrower one keeps the full 4:3 width with bars above and below.
struct ViewFraming {
    static constexpr float kReferenceAspect = 2048.0f / 1536.0f;
    static constexpr float kReferenceOrthographicSize = 7.68f;  // half of 1536 pixels at 100 per unit

    ScreenRect viewport;
    Vec2 center;
    float halfWidth = kReferenceOrthographicSize * kReferenceAspect;
    float halfHeight = kReferenceOrthographicSize;
    float pixelsPerUnit = 100.0f;

    static ViewFraming Fit(int outputWidth, int outputHeight, Vec2 center,
                           float orthographicSize = kReferenceOrthographicSize);

    Vec2 WorldToScreen(Vec2 world) const {
        return {viewport.x + viewport.w * 0.5f + (world.x - center.x) * pixelsPerUnit,
                viewport.y + viewport.h * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {center.x + (screen.x - viewport.x - viewport.w * 0.5f) / pixelsPerUnit,
                center.y - (screen.y - viewport.y - viewport.h * 0.5f) / pixelsPerUnit};
    }
};

inline ViewFraming ViewFraming::Fit(int outputWidth, int outputHeight, Vec2 center, float orthographicSize) {
    ViewFraming f;
    f.center = center;
    if (orthographicSize <= 0) orthographicSize = kReferenceOrthographicSize;
    f.halfHeight = orthographicSize;
    if (outputWidth <= 0 || outputHeight <= 0) {
        f.viewport = {0, 0, 0, 0};
        f.halfWidth = orthographicSize * kReferenceAspect;
        f.pixelsPerUnit = 0;
        return f;
    }
    float aspect = float(outputWidth) / float(outputHeight);
    if (aspect >= kReferenceAspect - 1e-4f) {
        f.viewport = {0, 0, outputWidth, outputHeight};
        f.halfWidth = orthographicSize * aspect;
    } else {
        int h = int(outputWidth / kReferenceAspect + 0.5f);
        f.viewport = {0, (outputHeight - h) / 2, outputWidth, h};
        f.halfWidth = orthographicSize * kReferenceAspect;
    }
    f.pixelsPerUnit = f.viewport.h / (2.0f * orthographicSize);
    return f;
}

}  // namespace Orvel
