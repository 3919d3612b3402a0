#pragma once
#include "core/foundation/ISystem.h"
#include "game/travel/TrackCameraControl.h"
#include "game/travel/TrainTop.h"
#include "game/travel/TravelTopWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Game {

// The map seen from above, with its train. Showing it with a start sends the train off from the
// start piece again, with the view on it.
class TopWorld : public Component, public Core::ISystem, public ITravelTopWorld {
public:
    Ref<SceneObject> world;  // the whole map; active only while shown
    Ref<TrainTop> train;
    Ref<TrackCameraControl> cameraControl;

    void Show(bool show, bool autoStartTravel) override;
    void StartTravel();
    void DisconnectCameraFromTrain() override;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Orvel::Game
