#pragma once
#include "core/input/SelectableContent.h"
#include "core/physics/PhysicsControl.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class PhysicsObject;

// Lets a finger pick up, carry and let go of the depth physics object on its object. On the
// pick-up it takes exclusive control, lifts the object to its held height and plays the grab
// sound; each drag step adds the finger's world movement to the object's movement; on the
// release it plays the drop sound and lets the object fall.
//
// Its select callback runs under priority 100 and always answers true, so components with a
// smaller priority run first and can keep the object where it is by answering true. A release
// held back that way (food taken by a mouth, an item by a place) still gives the finger's control
// back, quietly and without a fall, so that the object is not held by a finger that has gone.
class PhysicsDraggable : public SelectableContent {
public:
    static constexpr int kSelectPriority = 100;
    // Objects whose collider is this small or smaller on one side get a larger touch area.
    static constexpr float kSmallColliderSize = 0.6f;

    float startHeight = 0.5f;
    bool clearRotationOnSelect = false;
    bool parentToRootOnSelect = true;
    bool useAudio = true;
    bool ignoreAudioOnce = false;
    bool ignoreAdaptHaxx = false;
    float adaptOffset = 0.5f;

    PhysicsObject* physicsObject() const { return physicsObject_.Get(); }
    // Whether drag steps are applied (true while selected).
    bool isReady() const { return isReady_; }

    // Picks the object up as a touch would; bound in scenes.
    void ForceSelect();

    void OnCreate() override;

protected:
    void OnTouch() override { isReady_ = false; }
    void OnTouchDrag(Vec2 delta) override;
    void OnDeselectHeldBack(int priority) override;

private:
    bool OnSelectChange(bool isSelected);

    Ref<PhysicsObject> physicsObject_;
    // The finger's control while held; gone with the draggable, the object falls.
    PhysicsControl control_;
    bool isReady_ = false;
};

}  // namespace Orvel::Core
