/*
 * Puts the callback list among the scene fields, so its listeners can come from data.
 */
#include "core/input/InputTrigger.h"

#include "core/foundation/CallbackListField.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

ORVEL_REGISTER_COMPONENT(InputTrigger) { type.Field("triggerEvent", &InputTrigger::triggerEvent); }

}  // namespace Orvel::Core
