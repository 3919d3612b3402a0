#pragma once
// Glasses do not ride along: when a figure sits down in the train, a glass in its hands (an item
// carrying SmoothieCleanupTarget) is taken out of the hand and removed; other items stay.
#include "core/characters/SeatEventModel.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {
class Seats;
}

namespace Orvel::Game {

class SmoothieCleanup : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The train's seats may register after this is switched on: it waits for them.
    Routine ListenRoutine();
    bool Listen();
    void OnSeatUpdate(Core::Seats* seats);

    Ref<Core::Seats> seats_;
    Core::SeatEvent::Handle handle_{};
};

// Marks an item that SmoothieCleanup removes from a seated figure's hands.
class SmoothieCleanupTarget : public Component {};

// Marks the glass stand a mixer fills.
class SmoothieDispenser : public Component {};

}  // namespace Orvel::Game
