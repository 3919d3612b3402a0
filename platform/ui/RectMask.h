#pragma once
#include "platform/scene/Component.h"

namespace Orvel {

// Clips what is drawn below it to its RectTransform; touches outside it miss what it clips.
class RectMask : public Component {};

}  // namespace Orvel
