#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace Orvel {

TouchTracker::TouchTracker() {
    // Room for a second entry per finger: a finger lifted and put down again within one frame.
    fingers_.reserve(kMaxFingers * 2);
    foldedIds_.reserve(kMaxFingers * 2);
}

TouchTracker::Finger* TouchTracker::Live(int fingerId) {
    for (auto& f : fingers_)
        if (f.id == fingerId && !f.released && !f.canceled) return &f;
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::Live(int fingerId) const {
    return const_cast<TouchTracker*>(this)->Live(fingerId);
}

void TouchTracker::Press(int fingerId, Vec2 position) {
    if (Finger* f = Live(fingerId)) {
        // A second press of a finger already down is only a move.
        f->position = position;
        return;
    }
    int live = 0;
    for (const auto& f : fingers_)
        if (!f.released && !f.canceled) ++live;
    if (live >= kMaxFingers || fingers_.size() >= fingers_.capacity()) return;
    Finger f;
    f.id = fingerId;
    f.position = position;
    f.reported = position;
    fingers_.push_back(f);
}

void TouchTracker::Move(int fingerId, Vec2 position) {
    if (Finger* f = Live(fingerId)) f->position = position;
}

void TouchTracker::Release(int fingerId, Vec2 position) {
    if (Finger* f = Live(fingerId)) {
        f->position = position;
        f->released = true;
    }
}

void TouchTracker::Release(int fingerId) {
    if (Finger* f = Live(fingerId)) f->released = true;
}

void TouchTracker::Cancel(int fingerId) {
    if (Finger* f = Live(fingerId)) f->canceled = true;
}

void TouchTracker::CancelAll() {
    for (auto& f : fingers_)
        if (!f.released) f.canceled = true;
}

bool TouchTracker::IsDown(int fingerId) const { return Live(fingerId) != nullptr; }

Vec2 TouchTracker::PositionOf(int fingerId) const {
    const Finger* f = Live(fingerId);
    return f ? f->position : Vec2{};
}

void TouchTracker::Fold(std::vector<Touch>& out) {
    foldedIds_.clear();
    for (auto& f : fingers_) {
        // A finger put down again in the same frame waits until its earlier press has ended.
        if (std::find(foldedIds_.begin(), foldedIds_.end(), f.id) != foldedIds_.end()) continue;
        if (!f.reportedBegan && f.canceled) {
            // Down and given up before anyone saw it: nothing to report.
            f.done = true;
            continue;
        }
        foldedIds_.push_back(f.id);
        Touch t;
        t.fingerId = f.id;
        if (!f.reportedBegan) {
            // Reported where it went down; a move or release in the same frame shows next frame.
            t.phase = TouchPhase::Began;
            t.position = f.reported;
            f.reportedBegan = true;
            out.push_back(t);
            continue;
        }
        t.position = f.position;
        {
            t.deltaPosition = f.position - f.reported;
            if (f.canceled) {
                t.phase = TouchPhase::Canceled;
                f.done = true;
            } else if (f.released) {
                t.phase = TouchPhase::Ended;
                f.done = true;
            } else {
                t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.reported = f.position;
        out.push_back(t);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.done; });
}

}  // namespace Orvel
