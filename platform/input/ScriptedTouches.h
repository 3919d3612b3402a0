#pragma once
#include "platform/input/ITouchSource.h"
#include "platform/input/TouchTracker.h"

namespace Orvel {

class World;

// Touches for tests, in screen pixels. Each call takes effect at the next frame's touch stage;
// a finger that is down and not scripted reads Stationary. The pointer follows the last finger
// scripted, as it does on a touch screen, unless it is set.
//
//   touches.Down(0, {100, 200});  world.Step();   // Began
//   touches.Move(0, {140, 200});  world.Step();   // Moved, delta (40, 0)
//   world.Step();                                 // Stationary
//   touches.Up(0);                world.Step();   // Ended
class ScriptedTouches : public ITouchSource {
public:
    explicit ScriptedTouches(World& world) : world_(&world) {}

    void Down(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    // Moves by an offset from where the finger is.
    void MoveBy(int fingerId, Vec2 offset);
    // Keeps the finger where it was at the last frame, undoing a move scripted for this frame.
    void Hold(int fingerId);
    void Up(int fingerId);
    void Up(int fingerId, Vec2 position);
    void Cancel(int fingerId);
    // The window loses focus at once: components hear of it now, fingers down are cancelled,
    // and the pointer stays where it is (or moves to the given position).
    void LoseFocus();
    void LoseFocus(Vec2 pointer);
    void RegainFocus();
    void SetPointer(Vec2 position) { pointer_ = position; }

    bool IsDown(int fingerId) const { return tracker_.IsDown(fingerId); }

    void ReadFrame(std::vector<Touch>& out) override;
    Vec2 PointerPosition() const override { return pointer_; }

private:
    World* world_;
    TouchTracker tracker_;
    Vec2 pointer_;
    // Positions as last handed out, for Hold.
    Touch lastFrame_[TouchTracker::kMaxFingers]{};
    int lastFrameCount_ = 0;
};

}  // namespace Orvel
