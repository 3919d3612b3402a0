/*
 * Works out the viewport and the world-to-pixel map, either for a plain view around a point or
 * from a camera's own conversions. Both ways round a rectangle given in fractions of the output to
 * whole pixels first, then take pixelsPerUnit from that rounded height. An output without area
 * gives a default framing with a scale of 0.
 */
#include "platform/render/ViewFraming.h"

#include <cmath>

#include "platform/camera/Camera.h"

namespace Orvel {

ViewRect ViewFraming::FramedRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 1, 1};
    float aspect = float(outputWidth) / float(outputHeight);
    // The small tolerance keeps an output that is 4:3 up to float rounding from getting bars.
    if (aspect >= kReferenceAspect - 1e-4f) return {0, 0, 1, 1};
    // A 1000 x 1000 output gets 750 rows, so h is 0.75 and the band starts at 0.125.
    float h = std::round(outputWidth / kReferenceAspect) / float(outputHeight);
    return {0, (1 - h) * 0.5f, 1, h};
}

static ScreenRect ToScreenRect(ViewRect fraction, int outputWidth, int outputHeight) {
    // Fractions are measured from the bottom-left corner; output pixels from the top-left.
    int x0 = int(std::lround(fraction.x * outputWidth));
    // Both edges are rounded and the size is their difference, so rectangles sharing an edge meet
    // without gap or overlap.
    int x1 = int(std::lround(fraction.XMax() * outputWidth));
    int yTop = int(std::lround((1 - fraction.YMax()) * outputHeight));
    int yBottom = int(std::lround((1 - fraction.y) * outputHeight));
    return {x0, yTop, x1 - x0, yBottom - yTop};
}

ViewFraming ViewFraming::Fit(int outputWidth, int outputHeight, Vec2 center, float orthographicSize) {
    ViewFraming f;
    if (outputWidth <= 0 || outputHeight <= 0) return f;
    if (orthographicSize <= 0) orthographicSize = kReferenceOrthographicSize;
    f.viewport = ToScreenRect(FramedRect(outputWidth, outputHeight), outputWidth, outputHeight);
    f.pixelsPerUnit = f.viewport.h / (2.0f * orthographicSize);
    float cx = f.viewport.x + f.viewport.w * 0.5f, cy = f.viewport.y + f.viewport.h * 0.5f;
    // The y scale is negative because world y points up; the offsets put center in the middle of
    // the viewport.
    f.worldToScreen = {f.pixelsPerUnit, 0, 0, -f.pixelsPerUnit, cx - center.x * f.pixelsPerUnit,
                       cy + center.y * f.pixelsPerUnit};
    return f;
}

ViewFraming ViewFraming::FromCamera(const Camera& camera, int outputWidth, int outputHeight) {
    ViewFraming f;
    if (outputWidth <= 0 || outputHeight <= 0) return f;
    f.viewport = ToScreenRect(camera.rect, outputWidth, outputHeight);
    // The camera's conversions are affine; three points give the whole map. Its screen has y up.
    auto toOutput = [&](Vec2 world) {
        Vec3 s = camera.WorldToScreenPoint({world.x, world.y, 0});
        return Vec2{s.x, float(outputHeight) - s.y};
    };
    // The images of the two unit vectors, less that of the origin, are the map's columns; the
    // origin's image is its offset.
    Vec2 o = toOutput({0, 0}), ex = toOutput({1, 0}), ey = toOutput({0, 1});
    f.worldToScreen = {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
    f.pixelsPerUnit = camera.orthographicSize > 0 ? f.viewport.h / (2.0f * camera.orthographicSize) : 0;
    return f;
}

}  // namespace Orvel
