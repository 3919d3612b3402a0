/*
 * Passes the places listed in the scene to the registered destination manager on the first frame,
 * then destroys its own object, so the hand-over happens once.
 */
#include "game/travel/DestinationLinks.h"

#include "core/foundation/SystemManager.h"
#include "game/travel/Destination.h"
#include "game/travel/DestinationManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void DestinationLinks::OnFirstFrame() {
    // The manager registers itself in its OnCreate, so the lookup waits for the first frame.
    DestinationManager* manager = Core::SystemManager::Get<DestinationManager>();
    for (const Ref<Destination>& d : destinations) manager->SetDestination(d.Get());
    World::Current()->Destroy(GetObject());
}

ORVEL_REGISTER_COMPONENT(DestinationLinks) { type.Field("destinations", &DestinationLinks::destinations); }

}  // namespace Orvel::Game
