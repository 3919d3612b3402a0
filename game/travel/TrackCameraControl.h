#pragma once
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Game {

// Ties the view to the map's train: the view follows the train, inside the map, and comes back to
// it a while after the child has dragged it elsewhere.
class TrackCameraControl : public Component {
public:
    Ref<Transform> cameraHandle;
    Ref<Transform> focusObject;  // on the map's train
    Ref<Collider> areaCollider;  // the map's area
    float autoResumeTime = 3;

    void ConnectToTrain();
    void DisconnectFromTrain();
};

}  // namespace Orvel::Game
