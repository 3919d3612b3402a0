/*
 * Switches a renderer between the configured tint and the colour read from it in OnCreate, which
 * therefore has to run before the first ChangeState.
 */
#include "core/sprites/ColorChanger.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

void ColorChanger::OnCreate() {
    // Without a renderer at this point the start colour stays white.
    if (SpriteRenderer* r = targetRenderer.Get()) startColor_ = r->color;
}

void ColorChanger::ChangeState(bool isOn) {
    if (SpriteRenderer* r = targetRenderer.Get()) r->color = isOn ? color : startColor_;
}

ORVEL_REGISTER_COMPONENT(ColorChanger) {
    type.Field("targetRenderer", &ColorChanger::targetRenderer)
        .Field("color", &ColorChanger::color)
        .Range(NumberRange::From(0, 1))
        .Operation("ChangeState", &ColorChanger::ChangeState)
        .Operation("OnDayNightChange", &ColorChanger::OnDayNightChange);
}

}  // namespace Orvel::Core
