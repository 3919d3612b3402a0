#pragma once
// One play place at which the train stops. It stays inactive while the train is elsewhere; on
// arrival it is switched on and its objects are told, the camera pans to the spots where the
// figures appear and the figures are teleported out of the train; its floor area holds the place's
// toys from the train's stop until the place is left.
#include <functional>
#include <string>
#include <vector>

#include "core/content/IDestinationObject.h"
#include "core/physics/PhysicsRoom.h"
#include "game/travel/DestinationLever.h"
#include "game/travel/DestinationTrainFiller.h"
#include "game/travel/EDestination.h"
#include "platform/math/Bounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Easing.h"

namespace Orvel::Game {

class Destination : public Component {
public:
    // How long after the figures' puff the place counts as ready.
    static constexpr float kReadyDelay = 0.35f;

    EDestination type = EDestination::Forest;
    std::vector<Ref<SceneObject>> objects;  // content carrying an IDestinationObject
    Ref<Transform> trainStop;
    Ref<EdgeCollider> track;
    Ref<IDestinationLever> lever;  // "switch" in data
    Ref<Transform> focusNode;
    Ref<BoxCollider> areaCollider;
    Ref<Core::PhysicsRoom> physicsRoom;
    Ref<Transform> teleportNodeParent;
    float cameraMoveTime = 2.0f;
    float cameraMoveDelay = 2.0f;
    EaseType cameraMoveEaseType = EaseType::Linear;

    // Called when a place has become playable; one per world, set by the destination manager.
    static void SetOnReady(std::function<void(EDestination)> onReady);

    EDestination GetDestinationType() const { return type; }
    Vec3 GetTrainStop() const;
    EdgeCollider* GetTrack() const { return track.Get(); }
    Transform* GetFocusNode() const { return focusNode.Get(); }
    void SetFocusNode(Transform* node) { focusNode.Reset(node); }
    Bounds GetAreaBounds() const;
    IDestinationTrainFiller* GetTrainFiller() const { return trainFiller_.Get(); }
    void SetCallbacks(std::function<void(Destination&)> onBeginLeave) { onBeginLeave_ = std::move(onBeginLeave); }

    void Enter(bool skipTeleport);
    void OnTrainStopped();
    void BeginLeave();
    void Leave();
    void PerformFromTrainTeleport(float delay);

    // What the place's data lacks for a visit, one text per fault ("field 'objects': ..."); empty
    // when it can be visited.
    std::vector<std::string> CheckData() const;
    // The CheckData faults as load errors naming the scene, object, component and field.
    void ReportDataFaults() const;

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void CollectDestinationObjects();
    void TeleportFiguresOut();
    Routine ReadyRoutine();
    bool LeverAmongObjects() const;

    Ref<IDestinationTrainFiller> trainFiller_;
    std::function<void(Destination&)> onBeginLeave_;
    std::vector<Ref<Core::IDestinationObject>> destinationObjects_;
    bool collected_ = false;
};

}  // namespace Orvel::Game
