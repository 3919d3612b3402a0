#pragma once
#include "core/foundation/Bounds.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

class TransformExtensions {
public:
    // Moves the transform to the point of the bounds closest to it in x and y; its z stays.
    static void Confine(Transform& transform, const Bounds& bounds);
    // Exchanges the two transforms' places among their siblings. Throws std::invalid_argument
    // ("Can't swap with non-sibling!") when they have different parents.
    static void Swap(Transform& transform, Transform& withSibling);
};

}  // namespace Orvel::Core
