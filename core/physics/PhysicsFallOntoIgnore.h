#pragma once
#include "platform/scene/Component.h"

namespace Orvel::Core {

// A collider carrying this is never landed on.
class PhysicsFallOntoIgnore : public Component {};

}  // namespace Orvel::Core
