#pragma once
#include <array>
#include <vector>

#include "core/characters/Character.h"
#include "core/characters/ECharacter.h"
#include "game/travel/TunnelDarkness.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShape.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

// The side-view train in a dark tunnel: the train's sprites, couplings and smoke go dark and each
// figure is shown only as its pair of eyes. Coming out restores exactly what the darkness switched
// off: a renderer, a figure or the smoke that was off before stays off.
class TrainDarkness : public Component, public ITunnelDarkness {
public:
    Ref<SceneObject> trainVisualsRoot;
    std::vector<Ref<SceneObject>> eyes;  // each named after a figure's kind
    float offset = 0;                    // eyes above the figure's top
    float delayDeactivation = 0.5f;
    std::vector<Ref<SpriteShape>> trainShapes;
    Ref<SceneObject> trainSmokeEffect;

    // On the routine runner, so it finishes even when the train is switched off.
    void Activate(bool activate) override;
    bool IsDark() const { return dark_; }

    void OnCreate() override;

private:
    static Routine DarknessRoutine(Ref<TrainDarkness> self, bool activate);
    void SwitchOn();
    void SwitchOff();

    std::array<Ref<SceneObject>, 6> lookup_{};
    Ref<Transform> eyeParent_;
    std::vector<Ref<SpriteRenderer>> trainRenderers_;
    // What the darkness switched off, to switch on again.
    bool dark_ = false;
    std::vector<Ref<SpriteRenderer>> dimmedRenderers_;
    std::vector<Ref<SpriteShape>> dimmedShapes_;
    bool smokeWasActive_ = false;
    std::vector<Ref<Core::Character>> hidden_;
};

}  // namespace Orvel::Game
