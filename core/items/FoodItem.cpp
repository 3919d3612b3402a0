/*
 * Connects a finger's food item to the figure that eats it. The selectable on its object calls
 * OnSelectChange: a release starts the drop search, during which AllowDrop can veto a candidate,
 * and the target that takes the food comes back through DroppedInTarget. That records the target,
 * asks the eater for its bites and then carries out the eaten action. The next pick-up forgets the
 * recorded target and tells it that the food has left.
 */
#include "core/items/FoodItem.h"

#include <algorithm>
#include <cmath>

#include "core/audio/FoodSoundsPlayer.h"
#include "core/characters/Character.h"
#include "core/foundation/BoundsExtensions.h"
#include "core/foundation/SceneObjectExtensions.h"
#include "core/input/SelectableContent.h"
#include "core/items/DropManager.h"
#include "core/items/FoodEmitSettingsField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Core {

// A component of 0.5 becomes 127.5 on the 255 scale, rounds to 128 and comes back as about 0.502.
Color ToColor32(Color color) {
    auto step = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return {step(color.r), step(color.g), step(color.b), step(color.a)};
}

void FoodItem::OnCreate() {
    collider_.Reset(GetObject().GetComponent<Collider>());
    emitSettings.color = ToColor32(emitSettings.color);
    auto* selectable = GetObject().GetComponent<SelectableContent>();
    if (!selectable) {
        Log::Error("FoodItem on '", GetObject().Name(), "' needs a selectable (a PhysicsDraggable) on its object");
        return;
    }
    // The selectable may outlive this component: the callback checks it is still here.
    selectable->RegisterOnSelectCallback(
        [self = Ref<FoodItem>(this)](bool isTouchDown) {
            FoodItem* food = self.Get();
            return food && food->OnSelectChange(isTouchDown);
        },
        kSelectPriority);
}

void FoodItem::OnDisable() { appleHaxx_ = false; }

bool FoodItem::OnSelectChange(bool isTouchDown) {
    if (foodType == EFoodType::Apple && !appleHaxx_ && isTouchDown) {
        AudioFoodPlayer::PlaySelect(foodType);
        appleHaxx_ = true;
    }
    if (!isTouchDown) return DropManager::HandleDrop<EFoodGroup>(GetObject(), *this);
    // A pick-up answers false, so it is not reported as handled here, unlike a release whose food
    // was taken.
    RemovedFromTarget();
    return false;
}

void FoodItem::RemovedFromTarget() {
    DropTarget<EFoodGroup>* target = dropTarget_.Get();
    // Forgotten before the target is told, so code run by that call already finds the item in no
    // target.
    dropTarget_.Reset();
    if (target) target->HandleDropRemoved(GetObject(), *this);
}

bool FoodItem::AllowDrop(DropTarget<EFoodGroup>& target) {
    const SceneObject& at = target.GetObject();
    if (const IEater* eater = SceneObjectExtensions::GetNonComponent<IEater>(at); eater && !eater->canEat())
        return false;
    // A target without a figure accepts the food wherever it overlaps; with one, both colliders
    // must exist and intersect.
    const auto* figure = at.GetComponent<Character>();
    if (!figure) return true;
    const Collider* mouth = figure->GetMouthCollider();
    const Collider* own = collider_.Get();
    return mouth && own && BoundsExtensions::Intersects2D(mouth->GetBounds(), own->GetBounds(), false);
}

void FoodItem::DroppedInTarget(DropTarget<EFoodGroup>& target, const DropData&) {
    // Recorded even when the food will not be eaten, because the next pick-up has to tell this
    // target.
    dropTarget_.Reset(&target);
    const SceneObject& at = target.GetObject();
    if (SceneObjectExtensions::GetNonComponent<IEatIgnore>(at)) return;
    // The eater is asked before the switch, which may destroy or hide this item. With repeat 0 the
    // bites are skipped but the eaten action still runs.
    if (repeat > 0)
        if (IEater* eater = SceneObjectExtensions::GetNonComponent<IEater>(at))
            eater->Eat(foodType, emitSettings, repeat, delayRange);
    switch (eatenAction) {
        case EFoodEatenAction::Hide:
            GetObject().SetActive(false);
            break;
        case EFoodEatenAction::Destroy:
            GetObject().GetWorld()->Destroy(GetObject());
            break;
        case EFoodEatenAction::Callback:
            if (IFoodItemCallbacks* callbacks = callbacks_.Get()) callbacks->OnEaten(*this);
            break;
    }
}

void FoodItem::SetCallbacks(IFoodItemCallbacks* callbacks) {
    callbacks_.Reset(callbacks);
    // The reference is empty after a non-null argument when the callbacks could not be kept as a
    // component.
    if (callbacks && !callbacks_)
        Log::Error("FoodItem on '", GetObject().Name(), "': its callbacks must be a component to be kept");
}

void FoodItem::SetEmitColor(Color color) { emitSettings.color = ToColor32(color); }

ORVEL_REGISTER_COMPONENT(FoodItem) {
    type.Field("group", &FoodItem::group)
        .Field("foodType", &FoodItem::foodType)
        .Field("eatenAction", &FoodItem::eatenAction)
        .Field("repeat", &FoodItem::repeat)
        .Range(NumberRange::From(-1000, 1000))
        .Field("delayRange", &FoodItem::delayRange)
        .Range(NumberRange::From(0, 60))
        .Field("emitSettings", &FoodItem::emitSettings);
}

}  // namespace Orvel::Core
