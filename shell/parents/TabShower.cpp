/*
 * Slides a panel by tweening its anchored position. OnCreate records the resting place once,
 * OnEnable jumps to the offset place and tweens back, and OnDisable drops the tween. OnCreate has
 * to come first, since OnEnable does nothing without rect_.
 */
#include "shell/parents/TabShower.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

using namespace Orvel;

void TabShower::OnCreate() {
    rect_ = GetObject().GetComponent<RectTransform>();
    if (!rect_) {
        Log::Error("TabShower on '" + GetObject().Name() + "' needs a RectTransform");
        return;
    }
    // Read once, before any slide. Read at a later enable it could catch a half-finished slide,
    // and the panel would drift from its place.
    endPos_ = rect_->AnchoredPosition();
}

void TabShower::OnEnable() {
    RectTransform* rect = rect_.Get();
    World* world = GetObject().GetWorld();
    if (!rect || !world) return;
    // Set at once, so the panel waits out the delay here: a resting y of 100 with startOffset 300
    // starts at -200.
    rect->SetAnchoredPosition({endPos_.x, endPos_.y - startOffset});
    Ref<RectTransform> r = rect_;
    tween_ = world->GetModule<TweenManager>()
                 .Vector(
                     *rect, [r] { return r ? Vec3{r->anchoredPosition.x, r->anchoredPosition.y, 0} : Vec3{}; },
                     [r](Vec3 p) {
                         if (RectTransform* t = r.Get()) t->anchoredPosition = {p.x, p.y};
                     },
                     {endPos_.x, endPos_.y, 0}, duration)
                 .Delay(delay)
                 .Ease(easeType)
                 .InPhysicsStep();
}

void TabShower::OnDisable() {
    // Otherwise a panel hidden in mid-slide and shown again could have two tweens moving it.
    if (World* world = GetObject().GetWorld()) world->GetModule<TweenManager>().Kill(tween_);
    tween_ = {};
}

ORVEL_REGISTER_COMPONENT(TabShower) {
    type.Field("delay", &TabShower::delay)
        .Range(NumberRange::From(0, 3600))
        .Field("startOffset", &TabShower::startOffset)
        .Field("duration", &TabShower::duration)
        .Range(NumberRange::From(0, 3600))
        .Field("easeType", &TabShower::easeType);
}
