#pragma once
#include "platform/camera/ViewRect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Affine2.h"

namespace Orvel {

class Camera;

// A rectangle of output pixels, y down.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};

// Where the world shows on the output: the viewport and the map from world units to output
// pixels (y down). The scenes are laid out for a 4:3 screen: a wider output keeps the full
// height and shows more at the sides (the screen adaption moves edge objects outwards); a
// narrower one keeps the full 4:3 width with bars above and below.
struct ViewFraming {
    static constexpr float kReferenceAspect = 2048.0f / 1536.0f;
    static constexpr float kReferenceOrthographicSize = 7.68f;  // half of 1536 pixels at 100 per unit

    ScreenRect viewport;
    Affine2 worldToScreen;
    float pixelsPerUnit = 0;

    // A plain view centred on a world point, framed as above.
    static ViewFraming Fit(int outputWidth, int outputHeight, Vec2 center,
                           float orthographicSize = kReferenceOrthographicSize);
    // The camera's view on an output of this size (the camera's rectangle in fractions of it).
    static ViewFraming FromCamera(const Camera& camera, int outputWidth, int outputHeight);
    // The camera rectangle that frames an output as above: all of a wide one, a centred 4:3
    // band of a narrow one.
    static ViewRect FramedRect(int outputWidth, int outputHeight);

    Vec2 WorldToScreen(Vec2 world) const { return worldToScreen.Point(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return worldToScreen.Inverse().Point(screen); }
};

}  // namespace Orvel
