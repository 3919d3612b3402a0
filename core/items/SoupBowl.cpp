#include "core/items/SoupBowl.h"

#include "core/items/FoodItem.h"
#include "core/physics/PhysicsObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {

void SoupBowl::OnCreate() {
    if (!renderer) renderer.Reset(GetObject().GetComponent<SpriteRenderer>());
    FoodItem* food = GetObject().GetComponent<FoodItem>();
    if (!food) {
        Log::Error("SoupBowl on '", GetObject().Name(), "' needs a FoodItem on its object");
        return;
    }
    if (food->eatenAction != EFoodEatenAction::Callback)
        Log::Warning("SoupBowl on '", GetObject().Name(), "': its FoodItem's eatenAction is not Callback; the bowl goes with the soup");
    food_.Reset(food);
    bites_ = food->repeat;
    food->SetCallbacks(this);
}

// Switched off while empty (its routine stopped), it comes back full.
void SoupBowl::OnEnable() {
    if (!isFull_) Fill(true);
}

// An empty bowl at a mouth gave nothing to eat: it only falls back, and waits afresh.
void SoupBowl::OnEaten(FoodItem&) {
    Fill(false);
    StopRoutine(emptied_);
    emptied_ = StartRoutine(EmptiedRoutine());
}

void SoupBowl::Fill(bool full) {
    isFull_ = full;
    if (FoodItem* food = food_.Get()) food->repeat = full ? bites_ : 0;
    SpriteRenderer* shown = renderer.Get();
    const SpritePtr& sprite = full ? fullSprite : emptySprite;
    if (shown && sprite) shown->sprite = sprite;
}

Routine SoupBowl::EmptiedRoutine() {
    // Told during the finger's release: it falls once the finger has let go of it.
    co_await NextFrame{};
    if (auto* body = GetObject().GetComponent<PhysicsObject>(); body && !body->isRemoteControlled()) {
        body->SetTargetHeight(0, true);
        body->Wakeup(true);
    }
    co_await Seconds(refillDelay);
    Fill(true);
    emptied_ = {};
}

ORVEL_REGISTER_COMPONENT(SoupBowl) {
    type.Field("renderer", &SoupBowl::renderer)
        .Field("fullSprite", &SoupBowl::fullSprite)
        .Field("emptySprite", &SoupBowl::emptySprite)
        .Field("refillDelay", &SoupBowl::refillDelay)
        .Range(NumberRange::From(0, 600));
}

}  // namespace Orvel::Core
