#pragma once
// A started tween's handle and the options set right after starting it:
//
//     tweens.MoveLocal(t, {0, 1, 0}, 0.5f).Delay(0.2f).Ease(EaseType::OutBounce).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Easing.h"

namespace Orvel {

class TweenManager;

// Names one tween; reads as not running once the tween has ended or was killed.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0: no tween
    explicit operator bool() const { return serial != 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class RotateMode {
    Shortest,  // the short way round: 350 to 10 turns 20 degrees
    Full,      // the whole difference: 0 to 360 turns once
};

enum class LoopMode {
    Restart,  // each pass runs from the start value again
    Yoyo,     // passes alternate forwards and backwards
};

enum class TweenUpdate { Frame, PhysicsStep };

class Tween {
public:
    Tween(TweenManager* manager, TweenHandle handle) : manager_(manager), handle_(handle) {}

    // Seconds of scaled time before it starts; the start value is read when it starts.
    Tween& Delay(float seconds);
    Tween& Ease(EaseType ease);
    // By name; an unknown name is a warning and leaves the easing linear.
    Tween& Ease(std::string_view name);
    // Runs once when the tween reaches its end (not when it is killed without completion, nor when
    // its target is destroyed).
    Tween& OnComplete(std::function<void()> callback);
    // Advances in the physics step (by the fixed step) instead of the frame.
    Tween& InPhysicsStep(bool physics = true);
    // Passes after the first: -1 repeats until killed.
    Tween& Loops(int count, LoopMode mode = LoopMode::Restart);

    TweenHandle Handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    TweenManager* manager_;
    TweenHandle handle_;
};

}  // namespace Orvel
