#pragma once
#include "core/items/DropTarget.h"
#include "core/items/DropKinds.h"

namespace Orvel::Core {

// A figure's mouth as a drop target, on the figure's own object: it takes food and hands it over
// at once; drinks are refused (cups make a figure drink from its hands). Whether the food may be
// eaten now, and whether it is at the mouth, the food itself decides (FoodItem::AllowDrop).
class FoodDropTarget : public DropTarget<EFoodGroup> {
public:
    bool HandleDrop(SceneObject& go, IDropable<EFoodGroup>& dropable) override;
};

}  // namespace Orvel::Core
