#pragma once
#include <vector>

#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"

union SDL_Event;

namespace Orvel {

// Where a frame's touches come from: the SDL window, a replay, or a script in tests.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    // Appends one record per finger for this frame.
    virtual void ReadFrame(std::vector<Touch>& out) = 0;
    // The pointer's latest position in screen pixels (the mouse, or the last finger on a touch screen).
    virtual Vec2 PointerPosition() const = 0;
    // A window event from the application's event loop; true when the source used it. Sources that
    // do not read the window (scripts, replays) ignore them.
    virtual bool HandleEvent(const SDL_Event&) { return false; }
};

}  // namespace Orvel
