/*
 * Keeps one Ref per place and drives the train's visits. Places arrive through SetDestination; the
 * start routine waits for the intro's slot, then enters that place and points the camera at it.
 * Travel records the target and gives the travel manager two callbacks, which switch the place on
 * and later report that the train has stopped. A place's leave callback runs the way out: fill the
 * train, set the leaving flag, then travel. Callbacks into the manager hold a Ref and check it
 * when called.
 */
#include "game/travel/DestinationManager.h"

#include "core/foundation/SystemManager.h"
#include "core/input/InputManager.h"
#include "game/travel/CameraFocusSystem.h"
#include "game/travel/Destination.h"
#include "game/travel/TravelManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace Orvel::Game {

namespace {

// Held as a service so that the static accessors need no manager instance; when it is not running,
// reads give false and writes are dropped.
struct LeavingFlag : Service {
    bool leaving = false;
};

}  // namespace

bool DestinationManager::IsLeavingDestination() {
    const LeavingFlag* flag = RunningService<LeavingFlag>();
    return flag && flag->leaving;
}

void DestinationManager::SetIsLeavingDestination(bool leaving) {
    if (LeavingFlag* flag = RunningService<LeavingFlag>()) flag->leaving = leaving;
}

void DestinationManager::OnCreate() {
    Core::SystemManager::Add<DestinationManager>(this);
    for (auto& slot : destinations_) slot.Reset();
    Ref<DestinationManager> self(this);
    Destination::SetOnReady([self](EDestination type) {
        if (DestinationManager* m = self.Get()) m->OnReadyDestination(type);
    });
}

void DestinationManager::OnDestroy() {
    Core::SystemManager::Remove<DestinationManager>(this);
}

void DestinationManager::OnFirstFrame() { StartRoutine(StartRoutine_()); }

Routine DestinationManager::StartRoutine_() {
    co_await Seconds(1);
    if (!destinationsScene.empty()) {
        World& world = *World::Current();
        if (!world.GetSceneByName(destinationsScene)) world.LoadScene(destinationsScene, LoadSceneMode::Additive);
    }
    // The slot that is used next is the one waited for: the intro's.
    const int introSlot = DestinationSlot(EDestination::Intro);
    // DestinationSlot maps Intro (1) to slot 0. Places reach their slots through SetDestination,
    // possibly frames later, and the lines below use the intro without a check, so they must stay
    // behind this wait.
    co_await Until([this, introSlot] { return destinations_[static_cast<size_t>(introSlot)].IsAlive(); });
    travelManager_.Reset(Core::SystemManager::Get<TravelManager>());
    focusSystem_.Reset(Core::SystemManager::Get<CameraFocusSystem>());
    Destination* intro = destinations_[static_cast<size_t>(introSlot)].Get();
    currentDestination_.Reset(intro);
    // No travel runs at the start, so the two calls that Travel leaves to its callbacks are made
    // directly, in the same order.
    intro->Enter(true);
    intro->OnTrainStopped();
    if (CameraFocusSystem* focus = focusSystem_.Get()) {
        focus->SetConfineArea(intro->GetAreaBounds());
        if (Transform* node = intro->GetFocusNode()) focus->SetHandle(node, false);
    }
}

Destination* DestinationManager::GetDestination(EDestination type) const {
    const int slot = DestinationSlot(type);
    return slot < 0 ? nullptr : destinations_[static_cast<size_t>(slot)].Get();
}

void DestinationManager::SetDestination(Destination* destination) {
    if (!destination) return;
    const int slot = DestinationSlot(destination->GetDestinationType());
    if (slot < 0) {
        Log::Error("DestinationManager: '", destination->GetObject().Name(), "' is of type None, which has no slot");
        return;
    }
    // Stops a repeat from reporting the same data faults again; a different place of the same type
    // goes on and takes over the slot.
    if (destinations_[static_cast<size_t>(slot)].Get() == destination) return;  // handed over twice
    destination->ReportDataFaults();
    destinations_[static_cast<size_t>(slot)].Reset(destination);
    Ref<DestinationManager> self(this);
    destination->SetCallbacks([self](Destination& d) {
        if (DestinationManager* m = self.Get()) m->OnWantsToLeave(d);
    });
}

bool DestinationManager::IsAllDestinationsSet() const {
    for (const auto& slot : destinations_)
        if (!slot.IsAlive()) return false;
    return true;
}

void DestinationManager::Travel(EDestination to) {
    SetIsLeavingDestination(false);
    Destination* destination = GetDestination(to);
    if (!destination) {
        Log::Error("DestinationManager: no place registered for ", EnumToName(to), " to travel to");
        return;
    }
    // Set before the travel starts, because the first callback enters whatever this holds when it
    // runs.
    currentDestination_.Reset(destination);
    // The cached Ref is filled only in the start routine, so an earlier call looks the service up.
    TravelManager* travel = travelManager_ ? travelManager_.Get() : Core::SystemManager::Get<TravelManager>();
    Ref<DestinationManager> self(this);
    travel->TravelToDestination(
        *destination,
        [self] {
            if (DestinationManager* m = self.Get())
                if (Destination* d = m->currentDestination_.Get()) d->Enter(false);
        },
        [self] {
            if (DestinationManager* m = self.Get()) m->OnEnteredDestination();
        });
}

void DestinationManager::OnEnteredDestination() {
    if (Destination* d = currentDestination_.Get()) d->OnTrainStopped();
}

void DestinationManager::OnReadyDestination(EDestination type) {
    // Input is unlocked for the intro too; only the flag below leaves it out.
    Core::InputManager::SetIsLocked(false);
    if (type != EDestination::Intro) isAtDestination_ = true;
}

void DestinationManager::OnWantsToLeave(Destination& destination) {
    isAtDestination_ = false;
    // Shared by two callbacks that outlive this call: the filler polls it, and the travel
    // manager's start callback sets it. Until then the poll answers false and the figures stay
    // hidden.
    auto isStarting = std::make_shared<bool>(false);
    if (IDestinationTrainFiller* filler = destination.GetTrainFiller())
        filler->FillFromCharacters([isStarting] { return *isStarting; });
    SetIsLeavingDestination(true);
    destination.BeginLeave();
    TravelManager* travel = travelManager_ ? travelManager_.Get() : Core::SystemManager::Get<TravelManager>();
    // Leave is left to the last callback, so it comes after BeginLeave and the place is not shut
    // down at the lever's pull.
    travel->TravelFromDestination(
        destination, leaveDelay, leaveStartDelay, [isStarting] { *isStarting = true; },
        [](Destination& left) { left.Leave(); });
}

ORVEL_REGISTER_COMPONENT(DestinationManager) {
    type.Field("leaveDelay", &DestinationManager::leaveDelay)
        .Range(NumberRange::From(0, 60))
        .Field("leaveStartDelay", &DestinationManager::leaveStartDelay)
        .Range(NumberRange::From(0, 60))
        .Field("destinationsScene", &DestinationManager::destinationsScene);
}

}  // namespace Orvel::Game
