/*
 * Starts a routine on each enable that waits, sets the localised label and then slides the button
 * in. The slide belongs to the TweenManager, so the routine ends while the button is still moving.
 */
#include "shell/parents/ParentInfoButton.h"

#include "core/foundation/IntroState.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/localisation/Localisation.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

using namespace Orvel;

void ParentInfoButton::OnEnable() { StartRoutine(ShowRoutine()); }

Routine ParentInfoButton::ShowRoutine() {
    co_await Seconds(0.1f);
    co_await Until([] { return Core::IntroState::IsDone(); });
    // Comes on top of the first 0.1 seconds and the intro: with showDelay 2 the label is set no
    // sooner than 2.1 seconds after enabling.
    co_await Seconds(showDelay);
    World* world = GetObject().GetWorld();
    if (!world) co_return;
    if (TextLabel* l = label.Get()) l->SetText(Localisation::Of(*world).Text("ParentInfo.Button"));
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("ParentInfoButton on '" + GetObject().Name() + "' needs a RectTransform to slide in");
        co_return;
    }
    // Both tween callbacks hold this Ref, so they do nothing harmful to a rectangle destroyed
    // during the slide.
    Ref<RectTransform> r(rect);
    // Runs from wherever the rectangle stands to (0, 0) in one second. The tween works on a Vec3,
    // so z is filled with 0 and dropped again.
    world->GetModule<TweenManager>()
        .Vector(
            *rect, [r] { return r ? Vec3{r->anchoredPosition.x, r->anchoredPosition.y, 0} : Vec3{}; },
            [r](Vec3 p) {
                if (RectTransform* t = r.Get()) t->anchoredPosition = {p.x, p.y};
            },
            {0, 0, 0}, 1.0f)
        .Ease(EaseType::OutSine)
        .InPhysicsStep();
}

ORVEL_REGISTER_COMPONENT(ParentInfoButton) {
    type.Field("label", &ParentInfoButton::label)
        .Field("showDelay", &ParentInfoButton::showDelay)
        .Range(NumberRange::From(0, 3600));
}
