#pragma once
#include "core/characters/CharacterFoodLinks.h"
#include "core/items/DropTarget.h"
#include "core/items/FoodEnums.h"
#include "core/items/FoodLinks.h"
#include "core/items/IDropable.h"
#include "platform/math/Vec2.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

// Food a finger feeds to a figure: released over a figure's mouth it is handed to the mouth's
// drop target, the figure eats it bite by bite (its eating animation, sounds and crumbs), and the
// item destroys itself, hides itself or tells its callbacks. A place marked IEatIgnore keeps it
// uneaten until it is picked up again. Needs a selectable (the finger's draggable) and a collider
// on its object.
//
// Its select callback runs first (priority 1): an apple's first pick-up makes its sound; a
// release asks the drop manager, and food that was taken answers true, so the drag's own drop
// sound and fall do not follow.
class FoodItem : public Component, public IDropable<EFoodGroup> {
public:
    static constexpr int kSelectPriority = 1;

    // Scene fields.
    EFoodGroup group = EFoodGroup::Food;
    EFoodType foodType = EFoodType::Cruncy;
    EFoodEatenAction eatenAction = EFoodEatenAction::Destroy;
    // Bites handed to the eater; 0 or less: the eater is not asked.
    int repeat = 3;
    // Seconds the eater waits after each bite, drawn from (min, max).
    Vec2 delayRange{0.35f, 0.5f};
    // The crumbs of a bite; the colour is kept in 8-bit steps.
    EmitSettings emitSettings;

    EFoodGroup type() const override { return group; }
    bool checkCharacters() const override { return true; }
    bool AllowDrop(DropTarget<EFoodGroup>& target) override;
    void DroppedInTarget(DropTarget<EFoodGroup>& target, const DropData& data) override;

    // Told instead of anything else being done once eaten with eatenAction Callback. Must be a
    // component; null clears it.
    void SetCallbacks(IFoodItemCallbacks* callbacks);
    // The crumbs' colour, converted to 8-bit RGBA.
    void SetEmitColor(Color color);

    // Run-time state.
    Collider* collider() const { return collider_.Get(); }
    // The apple's pick-up sound has been played since the item was last switched on.
    bool appleHaxx() const { return appleHaxx_; }
    // The target that took the item, while it is recorded there.
    DropTarget<EFoodGroup>* dropTarget() const { return dropTarget_.Get(); }

    void OnCreate() override;
    void OnDisable() override;

private:
    bool OnSelectChange(bool isTouchDown);
    void RemovedFromTarget();

    Ref<Collider> collider_;
    Ref<IFoodItemCallbacks> callbacks_;
    Ref<DropTarget<EFoodGroup>> dropTarget_;
    bool appleHaxx_ = false;
};

// 8-bit steps of a colour (each component clamped to [0, 1] and rounded to 1/255).
Color ToColor32(Color color);

}  // namespace Orvel::Core
