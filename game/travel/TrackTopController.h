#pragma once
#include <functional>

#include "core/foundation/ISystem.h"
#include "game/travel/TrackTop.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// Decides which map piece comes next: the single connection at once, a fork by waiting for the
// child to tap one of the offered pieces, a junction at random.
class TrackTopController : public Component, public Core::ISystem {
public:
    using OnChoice = std::function<void(TrackTop&)>;

    Ref<TrackTop> startTrack;

    TrackTop* StartTravel() const { return startTrack.Get(); }
    // Hands the piece after `current` to onChoice, now or once the child has chosen.
    void ContinueTravel(TrackTop& current, OnChoice onChoice);
    // Waiting at a fork for a tap.
    bool IsChoosing() const { return choosing_; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override { choosing_ = false; }

private:
    Routine ChoiceRoutine(Ref<TrackTop> current, OnChoice onChoice);
    void HandOn(TrackTop* next, const OnChoice& onChoice);

    RoutineHandle choice_{};
    bool choosing_ = false;
};

}  // namespace Orvel::Game
