#pragma once
// An item's hold points: the children that line it up in a figure's left and right hand.
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

struct HoldSettings {
    Ref<Transform> right;
    Ref<Transform> left;

    // The point of the asked side; else the right one; else the left one (possibly none).
    Transform* GetTransform(bool isRight) const {
        if (Transform* asked = isRight ? right.Get() : left.Get()) return asked;
        if (Transform* r = right.Get()) return r;
        return left.Get();
    }
};

}  // namespace Orvel::Core
