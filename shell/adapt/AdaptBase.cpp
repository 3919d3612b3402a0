/*
 * Turns the screen's shape into the offset that adaptions apply, and retires an adaption at its
 * first frame.
 */
#include "shell/adapt/AdaptBase.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

using namespace Orvel;

Vec2 AdaptBase::GetScreenSize() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {std::max(w, h) * 0.01f, std::min(w, h) * 0.01f};
}

float AdaptBase::GetCurrentScreenAspect() {
    const Vec2 s = GetScreenSize();
    return s.x / s.y;
}

float AdaptBase::GetScale() { return GetCurrentScreenAspect() / nativeAspect; }

float AdaptBase::GetHorizontalDiff() const {
    const float aspect = GetCurrentScreenAspect();
    if (std::fabs(nativeAspect - aspect) <= 0.01f) return 0;
    // At 1920 x 1080 this is (1.7778 - 1.33333) * 1536 * 0.01, about 6.83 units; a screen narrower
    // than native gives a negative value.
    return (aspect * nativeSize.y - nativeSize.y * nativeAspect) * 0.01f;
}

void AdaptBase::FirstFrame() {
    if (!autoDestroy) return;
    // Only queued here: the world frees the component at the end of the frame.
    if (World* world = GetObject().GetWorld()) world->Destroy(*this);
}

ORVEL_REGISTER_COMPONENT(AdaptBase) { type.Field("autoDestroy", &AdaptBase::autoDestroy); }
