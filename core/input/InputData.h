#pragma once
#include <compare>

#include "platform/input/Touch.h"
#include "platform/math/Vec3.h"

namespace Orvel::Core {

// One finger in one frame, as the input manager follows it.
class InputData {
public:
    int fingerId = 0;
    // A new record starts as Canceled.
    TouchPhase phase = TouchPhase::Canceled;
    // Screen pixels; z is 0.
    Vec3 position{};
    // Movement since the previous frame in pixels; z is 0.
    Vec3 delta{};
    // Sum of the squared length of `delta` over the finger's frames (pixels squared).
    float totalMovement = 0;
    // The finger's touch-down hit an object; carried forward while the finger stays down.
    bool hasTouchedObject = false;

    InputData() = default;
    explicit InputData(const Touch& touch)
        : fingerId(touch.fingerId),
          phase(touch.phase),
          position(touch.position, 0),
          delta(touch.deltaPosition, 0) {}
    InputData(Vec3 position_, int fingerId_) : fingerId(fingerId_), position(position_.x, position_.y, 0) {}

    // Records compare by finger id.
    friend auto operator<=>(const InputData& a, const InputData& b) { return a.fingerId <=> b.fingerId; }
    friend bool operator==(const InputData& a, const InputData& b) { return a.fingerId == b.fingerId; }
};

}  // namespace Orvel::Core
