/*
 * Registers the component with its postfix as the one field to set.
 */
#include "core/items/ItemHoldableVisuals.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(ItemHoldableVisuals) { type.Field("showGroupPostfix", &ItemHoldableVisuals::showGroupPostfix); }

}  // namespace Orvel::Core
