#pragma once
#include <vector>

#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"

namespace Orvel {

// Where a frame's touches come from: the SDL window, or a script in tests.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    // Appends one record per finger for this frame.
    virtual void ReadFrame(std::vector<Touch>& out) = 0;
    // The pointer's latest position in screen pixels (the mouse, or the last finger on a touch screen).
    virtual Vec2 PointerPosition() const = 0;
};

}  // namespace Orvel
