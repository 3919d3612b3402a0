#pragma once
#include "platform/math/Vec3.h"

namespace Orvel {

// A half-line from an origin along a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Orvel
