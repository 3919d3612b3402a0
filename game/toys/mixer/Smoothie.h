#pragma once
// The glass a mix is poured into: self-cloning content that leaves an empty glass in its place
// when picked up, and a holdable item that makes a figure drink once it is filled.
#include "core/content/SelfClonableContent.h"
#include "platform/math/Color.h"
#include "platform/particles/Gradient.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Orvel {
class Collider;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace Orvel

namespace Orvel::Core {
class SelectableContent;
}

namespace Orvel::Game {

class Mixer;

class Smoothie : public Core::SelfClonableContent {
public:
    Ref<Transform> visualContent;  // the drink picture: upright when full, turned about x when empty
    Ref<Transform> maskNode;       // scale 1 when full, 0 when empty
    Ref<ParticleSystem> mixEffect;
    Ref<SpriteRenderer> liquid;
    Ref<Mixer> mixer;
    EaseType easeType = EaseType::Linear;
    float simulateTimeAtStart = 0;
    Ref<Collider> collider;                 // found on the glass when not set
    Ref<Core::SelectableContent> content;   // found on the glass when not set

    bool hasVisuals() const { return hasVisuals_; }
    void SetHasVisuals(bool has) { hasVisuals_ = has; }

    // The glass component itself, its selectable content and its collider.
    void SetIsSelectable(bool selectable);
    void RunVisuals(const Gradient& gradient, Color color, float duration);
    void StopVisuals();
    ParticleSystem* GetMixEffect() const { return mixEffect.Get(); }
    void Fill(float duration);
    void Empty(float duration);

    void OnFirstFrame() override;
    void OnEnable() override;

private:
    friend class Mixer;
    Routine VisualsRoutine(Gradient gradient, Color color, float duration);
    void TurnPicture(float toX, float duration, bool emptyAtEnd);

    bool hasVisuals_ = false;
    TweenHandle turning_;
};

}  // namespace Orvel::Game
