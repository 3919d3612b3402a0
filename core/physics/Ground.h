#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// Marks a collider as a floor surface for the shadows.
class Ground : public Component {};

}  // namespace Orvel::Core
