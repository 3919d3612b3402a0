/*
 * Shows a glass as empty or full by two means: the scale of a mask and the turn of a picture about
 * x. The glass starts empty and hands itself to its mixer through SetNextSmoothie. RunVisuals
 * gives it a mix's colours and sets hasVisuals_, which Fill and Empty need before they turn the
 * picture, so it has to come first. TurnPicture does the turning for both and keeps the running
 * tween in turning_.
 */
#include "game/toys/mixer/Smoothie.h"

#include "core/input/SelectableContent.h"
#include "core/items/ItemHoldable.h"
#include "game/toys/mixer/Mixer.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void Smoothie::OnFirstFrame() {
    SelfClonableContent::OnFirstFrame();
    if (Transform* mask = maskNode.Get()) mask->SetLocalScale({0, 0, 0});
    if (Transform* picture = visualContent.Get()) picture->SetLocalEulerAngles({180, 0, 0});
    if (Mixer* m = mixer.Get()) m->SetNextSmoothie(this);
    if (!collider) collider.Reset(GetObject().GetComponent<Collider>());
    if (!content) content.Reset(GetObject().GetComponent<Core::SelectableContent>());
}

void Smoothie::OnEnable() {
    if (simulateTimeAtStart > 0)
        if (ParticleSystem* effect = mixEffect.Get()) effect->Simulate(simulateTimeAtStart);
}

void Smoothie::SetIsSelectable(bool selectable) {
    SetEnabled(selectable);
    if (Core::SelectableContent* c = content.Get()) c->SetEnabled(selectable);
    if (Collider* c = collider.Get()) c->SetEnabled(selectable);
}

void Smoothie::RunVisuals(const Gradient& gradient, Color color, float duration) {
    // Set at once, not in the routine, so a Fill in the same frame already shows the drink.
    hasVisuals_ = true;
    StartRoutine(VisualsRoutine(gradient, color, duration));
}

// Takes the gradient by value because the routine goes on after RunVisuals has returned, when the
// caller's gradient may be gone. The effect is stopped one frame before it gets its new settings,
// and looked up again after the wait since it may have been destroyed meanwhile.
Routine Smoothie::VisualsRoutine(Gradient gradient, Color color, float duration) {
    if (ParticleSystem* effect = mixEffect.Get()) effect->Stop();
    co_await NextFrame{};
    if (ParticleSystem* effect = mixEffect.Get()) {
        effect->startColor = gradient;
        effect->duration = duration;
        effect->simulationSpeed = 1;
        effect->Play();
    }
    if (SpriteRenderer* drink = liquid.Get()) drink->color = color;
}

void Smoothie::StopVisuals() {
    if (ParticleSystem* effect = mixEffect.Get()) effect->Pause();
}

void Smoothie::TurnPicture(float toX, float duration, bool emptyAtEnd) {
    Transform* picture = visualContent.Get();
    if (!picture) return;
    auto& tweens = GetObject().GetWorld()->GetModule<TweenManager>();
    // A turn still running would write the same angles as the new one.
    tweens.Kill(turning_);
    const Ref<Transform> turned(picture);
    const Ref<Transform> mask = maskNode;
    turning_ = tweens.Vector(
                         picture->Owner(), [turned] { return turned ? turned->LocalEulerAngles() : Vec3{}; },
                         [turned](Vec3 v) {
                             if (turned) turned->SetLocalEulerAngles(v);
                         },
                         {toX, 0, 0}, duration)
                   .Ease(easeType)
                   .OnComplete([mask, emptyAtEnd] {
                       // The mask closes only when the turn is over, so the drink stays visible
                       // while it tips.
                       if (emptyAtEnd && mask) mask->SetLocalScale({0, 0, 0});
                   });
}

void Smoothie::Fill(float duration) {
    if (hasVisuals_) {
        if (Transform* mask = maskNode.Get()) mask->SetLocalScale({1, 1, 1});
        TurnPicture(0, duration, false);
    }
    // Set even when there are no visuals to show.
    if (auto* holdable = GetObject().GetComponent<Core::ItemHoldable>()) holdable->SetTriggersDrink(true);
}

void Smoothie::Empty(float duration) {
    if (hasVisuals_) TurnPicture(180, duration, true);
}

ORVEL_REGISTER_COMPONENT(Smoothie) {
    type.Inherit<Core::SelfClonableContent>();
    type.Field("visualContent", &Smoothie::visualContent)
        .Field("maskNode", &Smoothie::maskNode)
        .Field("mixEffect", &Smoothie::mixEffect)
        .Field("liquid", &Smoothie::liquid)
        .Field("mixer", &Smoothie::mixer)
        .Field("easeType", &Smoothie::easeType)
        .Field("simulateTimeAtStart", &Smoothie::simulateTimeAtStart)
        .Range(NumberRange::From(0, 60))
        .Field("collider", &Smoothie::collider)
        .Field("content", &Smoothie::content);
}

}  // namespace Orvel::Game
