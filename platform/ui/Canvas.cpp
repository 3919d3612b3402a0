/*
 * Converts between screen pixels and canvas units and enters the canvas in its world's UiSystem
 * while it is enabled. Both conversions and the canvas rectangle go through ScaleFactor, which is
 * worked out from the current screen size at each call, so nothing here goes stale when the screen
 * changes.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace Orvel {

Vec2 Canvas::PixelSize() const { return {float(Screen::Width()), float(Screen::Height())}; }

float Canvas::ScaleFactor() const {
    Vec2 screen = PixelSize();
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 2048.0f;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1536.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Sizes below one pixel count as one, which keeps the logarithm finite. With a 2048x1536
    // reference, a 1024x1536 screen gives -1 and 0; a match of 0.5 then yields 2^-0.5, about 0.71.
    float logW = std::log2(std::max(screen.x, 1.0f) / rw), logH = std::log2(std::max(screen.y, 1.0f) / rh);
    return std::exp2(logW + (logH - logW) * m);
}

UiRect Canvas::Rect() const {
    Vec2 screen = PixelSize();
    float s = ScaleFactor();
    // At match 1 the height stays at the reference: 1920x1080 has scale 0.703, so the rectangle is
    // about 2731x1536.
    return {0, 0, screen.x / s, screen.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

void Canvas::OnEnable() {
    if (World* world = GetObject().GetWorld()) sequence_ = UiSystem::Of(*world).Add(*this);
}

void Canvas::OnDisable() {
    if (World* world = GetObject().GetWorld())
        if (UiSystem* ui = world->FindModule<UiSystem>()) ui->Remove(*this);
}

ORVEL_REGISTER_COMPONENT(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace Orvel
