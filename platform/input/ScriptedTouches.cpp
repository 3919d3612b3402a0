/*
 * Feeds scripted finger calls into a TouchTracker, which ReadFrame folds into the frame's touches.
 * ReadFrame also keeps a copy of what it handed out, and Hold goes back to those positions.
 */
#include "platform/input/ScriptedTouches.h"

#include "platform/world/World.h"

namespace Orvel {

void ScriptedTouches::Down(int fingerId, Vec2 position) {
    tracker_.Press(fingerId, position);
    pointer_ = position;
}

void ScriptedTouches::Move(int fingerId, Vec2 position) {
    // A finger that is not down is ignored, and the pointer stays put too.
    if (!tracker_.IsDown(fingerId)) return;
    tracker_.Move(fingerId, position);
    pointer_ = position;
}

void ScriptedTouches::MoveBy(int fingerId, Vec2 offset) {
    if (tracker_.IsDown(fingerId)) Move(fingerId, tracker_.PositionOf(fingerId) + offset);
}

void ScriptedTouches::Hold(int fingerId) {
    // A finger absent from the last frame, such as one pressed since, is left alone.
    for (int i = 0; i < lastFrameCount_; ++i)
        if (lastFrame_[i].fingerId == fingerId) tracker_.Move(fingerId, lastFrame_[i].position);
}

void ScriptedTouches::Up(int fingerId) {
    // The position is read before Release, while the finger is still down.
    if (tracker_.IsDown(fingerId)) pointer_ = tracker_.PositionOf(fingerId);
    tracker_.Release(fingerId);
}

void ScriptedTouches::Up(int fingerId, Vec2 position) {
    if (tracker_.IsDown(fingerId)) pointer_ = position;
    tracker_.Release(fingerId, position);
}

void ScriptedTouches::Cancel(int fingerId) { tracker_.Cancel(fingerId); }

void ScriptedTouches::LoseFocus() {
    tracker_.CancelAll();
    world_->SetApplicationFocus(false);
}

void ScriptedTouches::LoseFocus(Vec2 pointer) {
    // Set first, so a component that hears of the focus loss already reads the new pointer.
    pointer_ = pointer;
    LoseFocus();
}

void ScriptedTouches::RegainFocus() { world_->SetApplicationFocus(true); }

void ScriptedTouches::ReadFrame(std::vector<Touch>& out) {
    const size_t first = out.size();
    tracker_.Fold(out);
    lastFrameCount_ = 0;
    // Only records added by this call are kept, up to the array's size.
    for (size_t i = first; i < out.size() && lastFrameCount_ < TouchTracker::kMaxFingers; ++i)
        lastFrame_[lastFrameCount_++] = out[i];
}

}  // namespace Orvel
