#pragma once
// Lives in the scene that holds the places and hands them to the destination manager at its first
// frame, then removes itself.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel::Game {

class Destination;

class DestinationLinks : public Component {
public:
    std::vector<Ref<Destination>> destinations;

    void OnFirstFrame() override;
};

}  // namespace Orvel::Game
