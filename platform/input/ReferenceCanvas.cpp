/*
 * Maps points and movements between screen pixels and the canvas. Each conversion works out the
 * framed area anew from the stored screen size, then scales about its centre by the ratio of
 * heights, so one factor serves both axes.
 */
#include "platform/input/ReferenceCanvas.h"

#include "platform/camera/Screen.h"
#include "platform/render/ViewFraming.h"

namespace Orvel {

namespace {

// The framed 4:3 area of a screen in pixels: its centre and its height.
struct Frame {
    double cx = 0, cy = 0, height = 1;
};

// FramedRect answers in fractions of the screen, turned into pixels here. Sizes of zero or less
// count as 1, and the height is kept above zero because the conversions divide by it.
Frame FrameOf(int width, int height) {
    const double w = width > 0 ? width : 1;
    const double h = height > 0 ? height : 1;
    const ViewRect r = ViewFraming::FramedRect(static_cast<int>(w), static_cast<int>(h));
    Frame f;
    f.cx = (r.x + r.width * 0.5) * w;
    f.cy = (r.y + r.height * 0.5) * h;
    f.height = r.height * h > 0 ? r.height * h : 1;
    return f;
}

}  // namespace

ReferenceCanvas ReferenceCanvas::Current() { return {Screen::Width(), Screen::Height()}; }

// Multiplying before dividing keeps whole pixels whole on the way there and back.
CanvasPoint ReferenceCanvas::FromScreen(Vec2 screen) const {
    const Frame f = FrameOf(screenWidth, screenHeight);
    // On a 1920 x 1080 screen the framed height is 1080 and the centre x is 960, so screen x 0
    // becomes 1024 - 960 * 1536 / 1080, about -341, left of the canvas.
    return {kWidth * 0.5 + (screen.x - f.cx) * kHeight / f.height, kHeight * 0.5 + (screen.y - f.cy) * kHeight / f.height};
}

Vec2 ReferenceCanvas::ToScreen(CanvasPoint reference) const {
    const Frame f = FrameOf(screenWidth, screenHeight);
    return {static_cast<float>(f.cx + (reference.x - kWidth * 0.5) * f.height / kHeight),
            static_cast<float>(f.cy + (reference.y - kHeight * 0.5) * f.height / kHeight)};
}

CanvasPoint ReferenceCanvas::DeltaFromScreen(Vec2 screen) const {
    const Frame f = FrameOf(screenWidth, screenHeight);
    return {screen.x * kHeight / f.height, screen.y * kHeight / f.height};
}

Vec2 ReferenceCanvas::DeltaToScreen(CanvasPoint reference) const {
    const Frame f = FrameOf(screenWidth, screenHeight);
    return {static_cast<float>(reference.x * f.height / kHeight), static_cast<float>(reference.y * f.height / kHeight)};
}

double ReferenceCanvas::Scale() const { return kHeight / FrameOf(screenWidth, screenHeight).height; }

}  // namespace Orvel
