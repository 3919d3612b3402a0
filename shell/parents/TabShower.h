#pragma once
// Slides a UI panel in whenever it is shown: from its place lowered by `startOffset` back to the
// place it had at creation.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class TabShower : public Orvel::Component {
public:
    float delay = 0;
    float startOffset = 0;
    float duration = 1;
    Orvel::EaseType easeType = Orvel::EaseType::OutSine;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Orvel::Ref<Orvel::RectTransform> rect_;
    Orvel::Vec2 endPos_{};
    Orvel::TweenHandle tween_{};
};
