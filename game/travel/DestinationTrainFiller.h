#pragma once
// What a place needs of the train's filler on leaving: gather every figure that is not aboard
// into the train's seats, hidden, and show them again once `onPoofEnd` answers true (the train is
// about to set off). Found on the destination's own object; the filler is the train's.
#include <functional>

namespace Orvel::Game {

class IDestinationTrainFiller {
public:
    virtual ~IDestinationTrainFiller() = default;
    virtual void FillFromCharacters(std::function<bool()> onPoofEnd) = 0;
};

}  // namespace Orvel::Game
