#pragma once
#include <functional>
#include <vector>

#include "core/characters/Character.h"
#include "core/characters/SeatsForCharacters.h"
#include "game/travel/DestinationTrainFiller.h"
#include "game/travel/IntroTrain.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

// Seats figures in the side-view train: at the start from a fixed list, and when a place is left
// by gathering every figure not yet aboard with a puff, shown again in its seat once the train is
// about to set off.
class TrainFiller : public Component, public IDestinationTrainFiller, public IIntroTrainFiller {
public:
    std::vector<Ref<Core::Character>> characters;  // for FillFromArray

    void FillFromArray() override;
    // onPoofEnd may be empty: then the figures are seated without puffs and at once.
    void FillFromCharacters(std::function<bool()> onPoofEnd) override;

private:
    Routine GatherRoutine(Ref<Core::SeatsForCharacters> seats, std::function<bool()> onPoofEnd);
};

}  // namespace Orvel::Game
