/*
 * Turns the safe area, given in pixels, into RectTransform anchors in two independent ways. The
 * component divides the area by the canvas size at creation and again in each update that finds
 * the area changed; OnCreate has to find the RectTransform first, or the updates do nothing. The
 * static handler works out one pair of side anchors per world, keeps it in a service and gives
 * that same pair to later callers.
 */
#include "shell/adapt/SafeAreaUITransform.h"

#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Services.h"

using namespace Orvel;

namespace {

UiSystem* UiOf(const Component& c) {
    World* world = c.GetObject().GetWorld();
    return world ? &UiSystem::Of(*world) : nullptr;
}

// The handler's note of the safe area, one per world.
struct SafeAreaNote : Service {
    bool noted = false;
    Vec2 anchorMin, anchorMax;
};

}  // namespace

void SafeAreaUITransform::OnCreate() {
    rectTransform_ = GetObject().GetComponent<RectTransform>();
    if (!rectTransform_) {
        Log::Error("SafeAreaUITransform on '" + GetObject().Name() + "' needs a RectTransform on its object");
        return;
    }
    UiSystem* ui = UiOf(*this);
    if (!ui) return;
    lastOrientation_ = ui->Orientation();
    lastWidth_ = Screen::Width();
    lastHeight_ = Screen::Height();
    // Noted before Apply so that the first OnUpdate compares with the area already in use and does
    // not apply it twice.
    lastSafeArea_ = ui->SafeArea();
    Apply();
}

void SafeAreaUITransform::OnUpdate() {
    UiSystem* ui = UiOf(*this);
    if (!ui || !rectTransform_) return;
    // On a desktop the orientation only follows the window's shape; it is noted, nothing more.
    if (ui->Orientation() != lastOrientation_) lastOrientation_ = ui->Orientation();
    const UiRect area = ui->SafeArea();
    if (!(area == lastSafeArea_)) {
        lastSafeArea_ = area;
        Apply();
    }
    // A new resolution alone does not re-apply: the anchors are shares of the screen already.
    lastWidth_ = Screen::Width();
    lastHeight_ = Screen::Height();
}

void SafeAreaUITransform::Apply() {
    RectTransform* rect = rectTransform_.Get();
    UiSystem* ui = UiOf(*this);
    if (!rect || !ui) return;
    Vec2 pixels{float(Screen::Width()), float(Screen::Height())};
    if (Canvas* c = canvas.Get()) pixels = c->PixelSize();
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones, before the divisions below.
    if (!(pixels.x > 0) || !(pixels.y > 0)) return;
    const UiRect a = ui->SafeArea();
    // An area with x 100 and width 1800 on a canvas 2000 wide gives anchors from 0.05 to 0.95.
    // ignoreY sets only the minimum y to 0; the maximum still follows the area.
    rect->anchorMin = {a.x / pixels.x, ignoreY ? 0.0f : a.y / pixels.y};
    rect->anchorMax = {(a.x + a.width) / pixels.x, (a.y + a.height) / pixels.y};
}

void SafeAreaHandler::Apply(RectTransform& rect) {
    SafeAreaNote* note = RunningService<SafeAreaNote>();
    if (!note) return;
    if (!note->noted) {
        World* world = rect.GetObject().GetWorld();
        const UiRect area = world ? UiSystem::Of(*world).SafeArea() : UiRect{};
        // A left inset of 100 on a screen 2000 wide gives 0.05, so the anchors run from 0.05 to
        // 0.95 and the full height is kept.
        const float inset = area.x / float(Screen::Width());
        note->anchorMin = {inset, 0};
        note->anchorMax = {1 - inset, 1};
        note->noted = true;
    }
    rect.anchorMin = note->anchorMin;
    rect.anchorMax = note->anchorMax;
}

ORVEL_REGISTER_COMPONENT(SafeAreaUITransform) {
    type.Field("canvas", &SafeAreaUITransform::canvas).Field("ignoreY", &SafeAreaUITransform::ignoreY);
}
