#pragma once
#include <vector>

#include "platform/input/Touch.h"

namespace Orvel {

// Folds a frame's worth of finger events into one record per finger: presses, moves and
// releases arrive as they happen; Fold() hands out what each finger did since the last fold.
// A finger that is pressed and released within one frame still reports Began, and Ended in the
// next frame, so a quick tap is never lost. Holds at most kMaxFingers at once; further presses are
// ignored, so the steady state never allocates.
class TouchTracker {
public:
    static constexpr int kMaxFingers = 16;

    TouchTracker();

    void Press(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    void Release(int fingerId, Vec2 position);
    void Release(int fingerId);
    void Cancel(int fingerId);
    // Every finger down is given up (the application lost focus).
    void CancelAll();

    bool IsDown(int fingerId) const;
    // The latest position of a finger that is down (zero if it is not).
    Vec2 PositionOf(int fingerId) const;

    // Appends this frame's records to `out`, in the order the fingers went down.
    void Fold(std::vector<Touch>& out);

private:
    struct Finger {
        int id = 0;
        Vec2 position;   // latest
        Vec2 reported;   // as last folded
        bool reportedBegan = false;
        bool released = false;
        bool canceled = false;
        bool done = false;  // its last record has been handed out
    };

    // The live entry of a finger: down and not yet released or cancelled.
    Finger* Live(int fingerId);
    const Finger* Live(int fingerId) const;

    std::vector<Finger> fingers_;
    std::vector<int> foldedIds_;
};

}  // namespace Orvel
