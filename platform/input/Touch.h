#pragma once
#include "platform/math/Vec2.h"

namespace Orvel {

// The phase of a finger in one frame. The values are stable: play code compares them as integers.
enum class TouchPhase : int {
    Began = 0,       // the finger touched the screen this frame
    Moved = 1,       // the finger moved this frame
    Stationary = 2,  // the finger is down and did not move
    Ended = 3,       // the finger was lifted this frame
    Canceled = 4,    // the platform gave the touch up (focus lost, device gone)
};

// One finger in one frame, in screen pixels (origin bottom-left, y up).
struct Touch {
    int fingerId = 0;  // stable while the finger is down; the left mouse button is finger 0
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame's record of this finger
};

}  // namespace Orvel
