#include "core/input/TriggerTunnel.h"

#include "platform/data/ComponentRegistry.h"

namespace Orvel::Core {

// Its two callbacks belong to the code that registers them; nothing about it is set in data.
ORVEL_REGISTER_COMPONENT(TriggerTunnel) {}

}  // namespace Orvel::Core
