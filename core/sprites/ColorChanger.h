#pragma once
// Tints a renderer while its switch is on (or at night) and gives it back its own colour.
#include "core/input/ISwitchTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvel::Core {

class ColorChanger : public Component, public ISwitchTarget {
public:
    Ref<SpriteRenderer> targetRenderer;
    Color color = Color::White();

    void OnCreate() override;
    void ChangeState(bool isOn) override;
    // The tint applies at night.
    void OnDayNightChange(bool isDay) { ChangeState(!isDay); }

    Color StartColor() const { return startColor_; }

private:
    Color startColor_ = Color::White();
};

}  // namespace Orvel::Core
