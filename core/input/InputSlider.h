#pragma once
#include "core/foundation/CallbackList.h"
#include "core/input/SelectableContent.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

// A handle dragged along a straight track in its local x; reports the value it stands for.
class InputSlider : public SelectableContent {
public:
    float min = 0;
    float max = 1;
    // Where the handle starts, as a fraction of the track.
    float start = 0.5f;
    // Values in tenths.
    bool round = true;
    // The moving handle; the own transform when not set.
    Ref<Transform> handle;
    // Local x of the track's left end, and its length.
    float handleStart = 0;
    float handleRange = 1;
    CallbackList<float> onUpdate;

    // The value at a handle position.
    float GetDelta(float x) const;

    void OnCreate() override;

protected:
    void OnTouchDrag(Vec2 delta) override;
};

}  // namespace Orvel::Core
