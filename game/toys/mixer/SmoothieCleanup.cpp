/*
 * Watches the train's seats and clears marked items out of a figure's hands when it sits down.
 * OnEnable looks for the seats through TrainSeatsLink and, failing that, leaves a routine to try
 * again until they exist. Listen then stores the seats and the listener handle, which OnDisable
 * needs to sign off.
 */
#include "game/toys/mixer/SmoothieCleanup.h"

#include "core/characters/Seats.h"
#include "core/foundation/SystemManager.h"
#include "core/items/ItemHoldable.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "game/travel/TrainSeatsLink.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/world/World.h"

namespace Orvel::Game {

void SmoothieCleanup::OnEnable() {
    if (!Listen()) StartRoutine(ListenRoutine());
}

void SmoothieCleanup::OnDisable() {
    if (Core::Seats* seats = seats_.Get()) seats->RemoveListener(handle_);
    seats_.Reset();
    handle_ = {};
}

bool SmoothieCleanup::Listen() {
    TrainSeatsLink* link = Core::SystemManager::Get<TrainSeatsLink>(false);
    Core::Seats* seats = link ? link->GetSeats() : nullptr;
    if (!seats) return false;
    seats_.Reset(seats);
    // Holds a Ref rather than this, so a call after the component is gone does nothing.
    handle_ = seats->AddListener([self = Ref<SmoothieCleanup>(this)](Core::Seats* changed) {
        if (SmoothieCleanup* cleanup = self.Get()) cleanup->OnSeatUpdate(changed);
    });
    return true;
}

Routine SmoothieCleanup::ListenRoutine() {
    co_await Until([this] { return Listen(); });
}

void SmoothieCleanup::OnSeatUpdate(Core::Seats* seats) {
    if (!seats) return;
    const Core::SeatEventModel& event = seats->lastEventModel();
    Transform* seated = event.obj.Get();
    // Events with isSeated false, or whose figure is gone, need no clearing.
    if (!event.isSeated || !seated) return;
    auto* hands = seated->Owner().GetComponent<Core::ItemHoldableDropTarget>();
    if (!hands) return;
    for (bool left : {true, false}) {
        Core::ItemHoldable* item = hands->GetHandInfo(left).item.Get();
        if (!item || !item->GetObject().GetComponent<SmoothieCleanupTarget>()) continue;
        SceneObject& glass = item->GetObject();
        // The hand lets go first, so it is not left holding a destroyed object.
        hands->DropItem(left);
        glass.GetWorld()->Destroy(glass);
    }
}

ORVEL_REGISTER_COMPONENT(SmoothieCleanup) {}
ORVEL_REGISTER_COMPONENT(SmoothieCleanupTarget) {}
ORVEL_REGISTER_COMPONENT(SmoothieDispenser) {}

}  // namespace Orvel::Game
