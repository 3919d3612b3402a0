#pragma once
// The lever of a place, as the destination sees it: the destination hands it the call to make
// when the child has pulled it (at the end of its pull animation). The lever itself, with its
// animation, sounds and shared pulled flag, is the train's.
#include <functional>

namespace Orvel::Game {

class IDestinationLever {
public:
    virtual ~IDestinationLever() = default;
    virtual void SetOnPulled(std::function<void()> onPulled) = 0;
};

}  // namespace Orvel::Game
