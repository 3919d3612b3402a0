/*
 * Takes a dropped food by passing it straight to OnDrop with default drop data, and refuses drinks
 * by answering false.
 */
#include "core/items/FoodDropTarget.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

bool FoodDropTarget::HandleDrop(SceneObject& go, IDropable<EFoodGroup>& dropable) {
    if (dropable.type() == EFoodGroup::Drink) return false;
    OnDrop(go, dropable, DropData());
    return true;
}

ORVEL_REGISTER_COMPONENT(FoodDropTarget) { RegisterDropTargetFields<EFoodGroup>(type); }

}  // namespace Orvel::Core
