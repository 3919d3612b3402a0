#pragma once
// Something a figure holds: a draggable item that, let go over a figure (or beside it), jumps
// into one hand or both, lines itself up by its own hold points, takes the small or large
// rendition that suits the figure and may make it drink. Picked up again, it leaves the hand.
//
// Free: no target, physics awake. Held: parented to a hand node, physics asleep, dropTarget set
// (one frame after the release, when the hands' attach routine is done).
#include <functional>

#include "core/foundation/CallbackList.h"
#include "core/input/IInputTarget.h"
#include "core/items/DropKinds.h"
#include "core/items/DropTarget.h"
#include "core/items/HoldSettings.h"
#include "core/items/IDropable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvel {
class Collider;
}

namespace Orvel::Core {

class CharacterHoldSettings;
class PhysicsObject;
class SpriteSwap;

class ItemHoldable : public Component, public IDropable<EHand>, public IInputTarget {
public:
    // Lower than the dragging component's, so that a pinned item keeps the finger from it.
    static constexpr int kSelectPriority = 2;

    // Set in the scene.
    EHand targets = EHand::Any;   // which hand takes it; Both is two-handed
    EHand showHand = EHand::Any;  // which hand keeps its hand drawing; Any: every hand
    bool clearBothHands = false;  // empties both hands and is recorded in both
    bool useTopHand = false;
    bool triggersDrink = false;
    bool drinkIsSoup = false;
    Ref<SceneObject> smallObject;
    Ref<SceneObject> largeObject;
    Ref<SpriteSwap> spriteSwap;  // empty: the one on the item's own object
    bool swapOnDrop = true;

    // When set and it answers true at the release, the item skips the drop search.
    std::function<bool()> onOverrideDrop;
    // (added, isReplaced, target object): taken by a target, or left one.
    CallbackList<bool, bool, SceneObject*> onDropUpdate;

    DropTarget<EHand>* dropTarget() const { return dropTarget_.Get(); }
    bool isTwoHanded() const { return targets == EHand::Both; }
    EHand GetShowHand() const { return showHand; }
    bool GetUseTopHand() const { return useTopHand; }
    bool ClearBothHands() const { return clearBothHands; }
    void SetTriggersDrink(bool value) { triggersDrink = value; }
    const HoldSettings& holdSettings() const { return holdSettings_; }
    Collider* collider() const { return collider_.Get(); }
    PhysicsObject* physicsObject() const { return physicsObject_.Get(); }
    // The large rendition is active (or the item has no two renditions).
    bool ShowsLarge() const;

    // IDropable.
    EHand type() const override { return targets; }
    bool checkCharacters() const override { return true; }
    bool AllowDrop(DropTarget<EHand>&) override { return true; }
    void DroppedInTarget(DropTarget<EHand>& target, const DropData& data) override;

    // Leaves the target it is in: back to the root of its hierarchy, awake, the target and the
    // listeners told. Nothing when it is in none.
    void RemovedFromTarget(bool isReplaced, bool forceSpriteSwap = false);

    // IInputTarget: the selectable content does the work.
    void OnTouchDown() override {}
    void OnTouchUp() override {}

    void OnCreate() override;
    // Destroyed while held (a popped balloon, a toy cleared away): the hand lets go of it.
    void OnDestroy() override;

private:
    bool OnSelectChange(bool isSelected);
    void ShowLarge(bool large);

    HoldSettings holdSettings_;
    Ref<DropTarget<EHand>> dropTarget_;
    Ref<Collider> collider_;
    Ref<PhysicsObject> physicsObject_;
    Ref<CharacterHoldSettings> characterHoldSettings_;
};

}  // namespace Orvel::Core
