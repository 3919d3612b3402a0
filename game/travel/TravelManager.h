#pragma once
// The scene service that turns the map into a place and back: fades to black, swaps the map for
// the side-view train, rides a tunnel, fades again while the place is switched on or off, and runs
// the train into or out of the place. Each travel takes one input lock and releases one.
#include <functional>
#include <vector>

#include "core/foundation/CallbackList.h"
#include "core/foundation/ISystem.h"
#include "game/travel/TravelDestinationTunnels.h"
#include "game/travel/TravelTopWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class CameraFocusSystem;
class Destination;
class TravelFromDestination;
class TravelInTunnel;
class TravelToDestination;

class TravelManager : public Component, public Core::ISystem {
public:
    // Where the place's focus node is put as the train comes in.
    static constexpr Vec3 kArrivalFocus{0.0f, 7.68f, 0.0f};
    // Where the arrival run starts.
    static constexpr Vec3 kArrivalStart{-15.0f, 0.0f, 0.0f};

    Ref<SceneObject> sideViewTrain;  // empty: the object holding the train's seats
    std::vector<DestinationTunnels> tunnels;
    Ref<Game::TravelFromDestination> fromDestination;
    Ref<Game::TravelToDestination> toDestination;
    Ref<SpriteRenderer> fadeEffect;
    float fadeOutSpeed = 1.0f;
    float fadeInSpeed = 1.0f;

    // Called when a tunnel ride begins (the screen is black and starts to clear) and when the
    // screen has gone black at its end.
    Core::CallbackList<> onTunnelEnter;
    Core::CallbackList<> onTunnelLeave;

    void TravelToDestination(Destination& destination, std::function<void()> onArrive, std::function<void()> onDone);
    void TravelFromDestination(Destination& destination, float delay, float travelStartDelay,
                               std::function<void()> onTravelStart, std::function<void(Destination&)> onLeftDestination);
    void TravelFromDestination(Destination& destination, TravelInTunnel* tunnelSet, float delay, float travelStartDelay,
                               std::function<void()> onTravelStart, std::function<void(Destination&)> onLeftDestination);
    void ShowTopWorld();

    // The tunnel set registered for a place, or none.
    TravelInTunnel* FindTunnels(EDestination destination) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;

private:
    SceneObject* SideViewTrain();
    Routine LookUpRoutine();
    Routine TunnelRoutine(Ref<TravelInTunnel> tunnel, bool enter, std::function<void(bool)> onFadeDone,
                          std::function<void()> onDone);
    Routine FadeRoutine(float endValue, float speed, bool disableWhenDone);
    // Starts a fade; a fade still running is stopped first, so two never fight over the alpha.
    RoutineHandle StartFade(float endValue, float speed, bool disableWhenDone);
    void ArrivalRun(Destination& destination, std::function<void()> onDone);
    CameraFocusSystem* Focus();
    ITravelTopWorld* TopWorld();

    Ref<ITravelTopWorld> topWorld_;
    Ref<CameraFocusSystem> focusSystem_;
    RoutineHandle fade_{};
};

}  // namespace Orvel::Game
