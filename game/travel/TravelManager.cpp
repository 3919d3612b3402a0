/*
 * Runs both travels as chains of callbacks around one shared routine, TunnelRoutine. On the way in
 * the tunnel comes first and ArrivalRun last; on the way out the run comes first and its end
 * starts the tunnel. TunnelRoutine calls onFadeDone twice, with true at the first black screen and
 * false at the second, and each travel hangs its scene switches on these two calls. The callbacks
 * fire many frames later, so they hold Refs and test them before use.
 */
#include "game/travel/TravelManager.h"

#include <algorithm>
#include <memory>

#include "core/foundation/CallbackListField.h"
#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/TravelFromDestination.h"
#include "game/travel/TravelInTunnel.h"
#include "game/travel/TrainSeatsLink.h"
#include "game/travel/TravelToDestination.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Orvel::Game {

void TravelManager::OnCreate() { Core::SystemManager::Add<TravelManager>(this); }

void TravelManager::OnDestroy() { Core::SystemManager::Remove<TravelManager>(this); }

void TravelManager::OnFirstFrame() { StartRoutine(LookUpRoutine()); }

Routine TravelManager::LookUpRoutine() {
    focusSystem_.Reset(Core::SystemManager::Get<CameraFocusSystem>());
    // The map may register after this object's first frame. TopWorld() repeats the lookup on
    // demand, so a travel need not wait for this routine.
    co_await Until([] { return Core::SystemManager::Has<ITravelTopWorld>(); });
    topWorld_.Reset(Core::SystemManager::Get<ITravelTopWorld>());
}

CameraFocusSystem* TravelManager::Focus() {
    if (!focusSystem_) focusSystem_.Reset(Core::SystemManager::Get<CameraFocusSystem>());
    return focusSystem_.Get();
}

ITravelTopWorld* TravelManager::TopWorld() {
    if (!topWorld_) topWorld_.Reset(Core::SystemManager::Get<ITravelTopWorld>(false));
    return topWorld_.Get();
}

// The train lives in a scene of its own, which this one cannot name: what is shown and hidden is
// then the object holding its seats (its visuals), so the engine sound beside them goes on over the map.
SceneObject* TravelManager::SideViewTrain() {
    if (!sideViewTrain)
        if (auto* link = Core::SystemManager::Get<TrainSeatsLink>(false))
            if (Core::SeatsForCharacters* seats = link->GetSeats()) sideViewTrain.Reset(&seats->GetObject());
    return sideViewTrain.Get();
}

TravelInTunnel* TravelManager::FindTunnels(EDestination destination) const {
    // The first entry for a place wins; a second one for the same place is never reached.
    for (const DestinationTunnels& entry : tunnels)
        if (entry.destination == destination) return entry.tunnels.Get();
    return nullptr;
}

void TravelManager::TravelToDestination(Destination& destination, std::function<void()> onArrive,
                                        std::function<void()> onDone) {
    // The lock comes first, before anything that could release it: the place's ready call.
    Core::InputManager::SetIsLocked(true);
    TravelInTunnel* tunnelSet = FindTunnels(destination.GetDestinationType());
    // A missing set does not stop the travel: TunnelRoutine then skips the ride but still runs
    // both fades and their callbacks, so map and place are swapped as usual.
    if (!tunnelSet)
        Log::Error("TravelManager: no tunnel set for ", EnumToName(destination.GetDestinationType()),
                   "; the train goes there without a tunnel ride");
    if (ITravelTopWorld* top = TopWorld()) top->DisconnectCameraFromTrain();
    Ref<Destination> target(&destination);
    Ref<TravelManager> self(this);
    auto onFadeDone = [self, onArrive = std::move(onArrive)](bool first) {
        TravelManager* m = self.Get();
        if (!m) return;
        // At the first black screen the map gives way to the side-view train; at the second, after
        // the ride, the place is switched on.
        if (first) {
            if (ITravelTopWorld* top = m->TopWorld()) top->Show(false, false);
            if (SceneObject* train = m->SideViewTrain()) train->SetActive(true);
        } else if (onArrive) {
            onArrive();
        }
    };
    // Mutable so that onDone can be moved out, which makes this good for a single call;
    // TunnelRoutine makes it as its last step.
    auto arrive = [self, target, onDone = std::move(onDone)]() mutable {
        TravelManager* m = self.Get();
        Destination* d = target.Get();
        if (m && d) m->ArrivalRun(*d, std::move(onDone));
    };
    StartRoutine(TunnelRoutine(Ref<TravelInTunnel>(tunnelSet), true, std::move(onFadeDone), std::move(arrive)));
}

void TravelManager::ArrivalRun(Destination& destination, std::function<void()> onDone) {
    CameraFocusSystem* focus = Focus();
    focus->SetConfineArea(destination.GetAreaBounds());
    if (Transform* node = destination.GetFocusNode()) {
        node->SetPosition(kArrivalFocus);
        focus->SetHandle(node, true);
    }
    Ref<TravelManager> self(this);
    auto onEnd = [self, onDone = std::move(onDone)] {
        if (TravelManager* m = self.Get())
            if (CameraFocusSystem* f = m->Focus()) f->SetOnlyConfine(false);
        if (onDone) onDone();
    };
    // Game:: is needed because inside the class the plain name means the method
    // TravelToDestination, which hides the type.
    Game::TravelToDestination* run = toDestination.Get();
    // Without a run the end is called by hand, so onDone still comes.
    if (!run) {
        Log::Error("TravelManager: no run into a place (field 'toDestination')");
        onEnd();
        return;
    }
    run->Begin(destination.GetTrack(), kArrivalStart, destination.GetTrainStop(), std::move(onEnd));
}

void TravelManager::TravelFromDestination(Destination& destination, float delay, float travelStartDelay,
                                          std::function<void()> onTravelStart,
                                          std::function<void(Destination&)> onLeftDestination) {
    TravelInTunnel* tunnelSet = FindTunnels(destination.GetDestinationType());
    if (!tunnelSet)
        Log::Error("TravelManager: no tunnel set for ", EnumToName(destination.GetDestinationType()),
                   "; the train leaves without a tunnel ride");
    TravelFromDestination(destination, tunnelSet, delay, travelStartDelay, std::move(onTravelStart),
                          std::move(onLeftDestination));
}

void TravelManager::TravelFromDestination(Destination& destination, TravelInTunnel* tunnelSet, float delay,
                                          float travelStartDelay, std::function<void()> onTravelStart,
                                          std::function<void(Destination&)> onLeftDestination) {
    // The lock is taken in this overload only; the one above forwards here, so a travel locks once
    // whichever is called.
    Core::InputManager::SetIsLocked(true);
    const Bounds area = destination.GetAreaBounds();
    Ref<TravelManager> self(this);
    Ref<Destination> target(&destination);
    Ref<TravelInTunnel> tunnelRef(tunnelSet);
    auto onEnd = [self, target, tunnelRef, onLeftDestination = std::move(onLeftDestination)]() mutable {
        TravelManager* m = self.Get();
        if (!m) return;
        auto onFadeDone = [self, target, onLeftDestination = std::move(onLeftDestination)](bool first) {
            TravelManager* m = self.Get();
            if (!m) return;
            // The place is left while the screen is black and the tunnel has not yet been shown;
            // the map returns at the second black screen, after the ride.
            if (first) {
                if (Destination* d = target.Get(); d && onLeftDestination) onLeftDestination(*d);
            } else {
                m->ShowTopWorld();
            }
        };
        m->StartRoutine(m->TunnelRoutine(tunnelRef, false, std::move(onFadeDone), nullptr));
    };
    Game::TravelFromDestination* run = fromDestination.Get();
    if (!run) {
        Log::Error("TravelManager: no run out of a place (field 'fromDestination')");
        onEnd();
        return;
    }
    // The third argument is the area's right edge: a centre at x = 5 with extents of 20 gives 25.
    run->Begin(delay, travelStartDelay, area.center.x + area.extents.x, std::move(onTravelStart), std::move(onEnd));
}

void TravelManager::ShowTopWorld() {
    Core::InputManager::SetIsLocked(false);
    if (ITravelTopWorld* top = TopWorld()) top->Show(true, true);
    if (SceneObject* train = SideViewTrain()) train->SetActive(false);
}

Routine TravelManager::TunnelRoutine(Ref<TravelInTunnel> tunnel, bool enter, std::function<void(bool)> onFadeDone,
                                     std::function<void()> onDone) {
    // The fade-in switches the renderer off when it is done, so it has to be enabled again before
    // each fade to black.
    if (SpriteRenderer* fade = fadeEffect.Get()) fade->SetEnabled(true);
    co_await StartFade(1.0f, fadeOutSpeed, false);

    if (onFadeDone) onFadeDone(true);
    onTunnelEnter.Invoke();
    // Not awaited: the screen clears while the ride is already being set up and begun below.
    StartFade(0.0f, fadeInSpeed, true);

    if (CameraFocusSystem* focus = Focus()) {
        focus->SetDampening(0);
        focus->SetUseConfineBounds(false);
        if (auto* machine = Core::SystemManager::Get<ITravelRailMachine>(false))
            focus->SetHandle(machine->GetFocusNode(), true);
        focus->SetOnlyConfine(true);
    }

    // Shared: the ride may end after this routine was stopped with its object. The awaited
    // condition captures only a plain pointer: g++ 12 destroys a co_await operand's temporaries
    // twice, harmless only when they have nothing to destroy.
    std::shared_ptr<bool> rideDone = std::make_shared<bool>(true);
    // Without a tunnel the flag stays true and the wait below passes. With one it is lowered
    // before Begin, because Begin can end the travel within the call when it finds no tunnel to
    // ride; lowering it afterwards would wipe out that end and the wait would never finish.
    if (TravelInTunnel* t = tunnel.Get()) {
        *rideDone = false;
        t->Begin(enter, [rideDone] { *rideDone = true; });
    }
    // The pointer stays valid over the wait, as rideDone lives in this routine's own frame.
    const bool* done = rideDone.get();
    co_await Until([done] { return *done; });

    if (SpriteRenderer* fade = fadeEffect.Get()) fade->SetEnabled(true);
    co_await StartFade(1.0f, fadeOutSpeed, false);

    // The place is switched and the tunnel hidden between the end of the fade to black and the
    // start of the fade-in, so neither change is seen.
    if (onFadeDone) onFadeDone(false);
    if (TravelInTunnel* t = tunnel.Get()) t->HideVisuals();
    StartFade(0.0f, fadeInSpeed, true);
    if (CameraFocusSystem* focus = Focus()) {
        focus->SetOnlyConfine(false);
        focus->SetDampeningToPrevious();
    }
    onTunnelLeave.Invoke();
    if (onDone) onDone();
}

RoutineHandle TravelManager::StartFade(float endValue, float speed, bool disableWhenDone) {
    StopRoutine(fade_);
    // A fade stopped midway does not reach its last step, so an interrupted fade-in cannot switch
    // the renderer off under the fade to black that replaces it.
    fade_ = StartRoutine(FadeRoutine(endValue, speed, disableWhenDone));
    return fade_;
}

Routine TravelManager::FadeRoutine(float endValue, float speed, bool disableWhenDone) {
    SpriteRenderer* fade = fadeEffect.Get();
    if (!fade) co_return;
    // Starting from the present alpha avoids a jump when a fade was cut short.
    const float start = fade->color.a;
    float t = 0;
    while (true) {
        // Fetched again after each wait, since the renderer may have gone in the meantime.
        fade = fadeEffect.Get();
        if (!fade) co_return;
        // The speed is the share of the fade per second, whatever the distance: at speed 1 and
        // frames of 0.25 s, a fade from 0 to 1 passes 0.25, 0.5, 0.75 and 1, and one from 0.4 to 1
        // also takes four frames. The clamp makes the last step land on endValue.
        t = std::min(t + speed * Time::DeltaTime(), 1.0f);
        fade->color.a = start + t * (endValue - start);
        co_await NextFrame{};
        // Tested after the wait, so the final alpha lasts a frame before the renderer is disabled
        // or an awaiting routine goes on.
        if (t >= 1.0f) break;
    }
    if (disableWhenDone)
        if (SpriteRenderer* f = fadeEffect.Get()) f->SetEnabled(false);
}

// Both fade speeds must be above 0: at 0 the share t would never grow, FadeRoutine would not end,
// and TunnelRoutine would wait on a black screen that never comes.
ORVEL_REGISTER_COMPONENT(TravelManager) {
    type.Field("sideViewTrain", &TravelManager::sideViewTrain)
        .Field("tunnels", &TravelManager::tunnels)
        .Field("fromDestination", &TravelManager::fromDestination)
        .Field("toDestination", &TravelManager::toDestination)
        .Field("fadeEffect", &TravelManager::fadeEffect)
        .Field("fadeOutSpeed", &TravelManager::fadeOutSpeed)
        .Range(NumberRange::Above(0, 1000))
        .Field("fadeInSpeed", &TravelManager::fadeInSpeed)
        .Range(NumberRange::Above(0, 1000));
}

}  // namespace Orvel::Game
