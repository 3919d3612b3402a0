/*
 * Switches the map object on or off and starts its train with the view following. It registers
 * under both its own type and the travel interface, and passes over references that are not set.
 */
#include "game/travel/TopWorld.h"

#include <limits>

#include "core/foundation/SystemManager.h"
#include "platform/data/ComponentRegistry.h"

namespace Orvel::Game {

void TopWorld::OnCreate() {
    Core::SystemManager::Add(this);
    Core::SystemManager::AddAs<ITravelTopWorld>(this);
}
void TopWorld::OnDestroy() {
    Core::SystemManager::Remove(this);
    Core::SystemManager::RemoveAs<ITravelTopWorld>(this);
}

void TopWorld::Show(bool show, bool autoStartTravel) {
    if (SceneObject* map = world.Get()) map->SetActive(show);
    if (show && autoStartTravel) StartTravel();
}

void TopWorld::StartTravel() {
    if (TrainTop* t = train.Get()) t->StartTravel(std::numeric_limits<float>::max());
    // Connecting places the camera handle at the position the focus object has at that moment, so
    // it comes after the train's start.
    if (TrackCameraControl* c = cameraControl.Get()) c->ConnectToTrain();
}

void TopWorld::DisconnectCameraFromTrain() {
    if (TrackCameraControl* c = cameraControl.Get()) c->DisconnectFromTrain();
}

ORVEL_REGISTER_COMPONENT(TopWorld) {
    type.Field("world", &TopWorld::world)
        .Field("train", &TopWorld::train)
        .Field("cameraControl", &TopWorld::cameraControl);
}

}  // namespace Orvel::Game
