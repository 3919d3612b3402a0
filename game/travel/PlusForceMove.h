#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Game {

// Marks a figure that the plus button always brings back, wherever it stands.
class PlusForceMove : public Component {};

}  // namespace Orvel::Game
