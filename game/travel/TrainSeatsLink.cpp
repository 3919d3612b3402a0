#include "game/travel/TrainSeatsLink.h"

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

void TrainSeatsLink::OnCreate() { Core::SystemManager::Add(this); }
void TrainSeatsLink::OnDestroy() { Core::SystemManager::Remove(this); }

ORVEL_REGISTER_COMPONENT(TrainSeatsLink) { type.Field("seats", &TrainSeatsLink::seats); }

}  // namespace Orvel::Game
