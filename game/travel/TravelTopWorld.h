#pragma once
// The map seen from above, as the travel switches it: hidden while the train is at a place,
// shown again with its train starting over when the train has left. A scene service registered
// under this interface (Core::SystemManager::AddAs<ITravelTopWorld>); the map and its train are the train's.
namespace Orvel::Game {

class ITravelTopWorld {
public:
    virtual ~ITravelTopWorld() = default;
    // Shows or hides the map; with both true its train starts on the start track and the camera
    // follows it.
    virtual void Show(bool show, bool autoStartTravel) = 0;
    // The camera stops following the map's train.
    virtual void DisconnectCameraFromTrain() = 0;
};

}  // namespace Orvel::Game
