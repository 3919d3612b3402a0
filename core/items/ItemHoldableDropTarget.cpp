/*
 * Gives a figure two hands that hold items, one in each or one across both. HandleDrop chooses the
 * hand, empties it, records the item and shows the matching hand drawing at once; AttachRoutine
 * parents the item a frame later and reports the drop. Items leave through HandleDropRemoved,
 * called by the item itself, and DropItem takes that same way unless the item was not attached
 * yet. An item across both hands is recorded in both, with its priority kept by the left one.
 * Animation states are queued in nextHash_ and played by OnUpdate.
 */
#include "core/items/ItemHoldableDropTarget.h"

#include "core/audio/AudioPlayer.h"
#include "core/foundation/CallbackListField.h"
#include "core/foundation/ComponentExtensions.h"
#include "core/input/InputMarkers.h"
#include "core/items/ItemHoldableVisuals.h"
#include "core/sprites/SpriteSwitcher2.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Orvel::Core {

void ItemHoldableDropTarget::HandInfo::ChangeSelectionState(bool enable) const {
    if (ItemHoldable* held = item.Get())
        if (Collider* c = held->collider()) c->SetEnabled(enable);
}

ItemHoldableDropTarget::ItemHoldableDropTarget()
    : noneHash_(AnimatorHash(kNoneState)), holdHash_(AnimatorHash(kHoldState)) {}

bool ItemHoldableDropTarget::HandleDrop(SceneObject& go, IDropable<EHand>& dropable) {
    // The holding code needs more than the droppable interface offers, such as hold points,
    // physics and the choice of shown hand.
    auto* item = dynamic_cast<ItemHoldable*>(&dropable);
    if (!item) return false;  // another droppable of the hand kind (a place's cup) is not ours to hold
    const Ref<ItemHoldable> itemRef(item);
    const ItemHoldableVisuals* visuals = go.GetComponent<ItemHoldableVisuals>();
    const bool both = item->type() == EHand::Both || item->ClearBothHands();
    const std::string topPostfix = item->GetUseTopHand() ? topHandPostfix : std::string();
    const bool showHandMatches = item->GetShowHand() == EHand::Any || item->GetShowHand() == item->type();

    Transform* handNode = nullptr;
    Vec3 offset{};
    if (!both) {
        // An item across both hands has to make room for a single one. Both drawings are withdrawn
        // here, and the later ResetVisuals calls then find empty identifiers and do nothing.
        if (leftHand_.hasItem() && leftHand_.item == rightHand_.item) {
            ResetVisuals(leftHand_);
            ResetVisuals(rightHand_);
        }
        switch (item->type()) {
            case EHand::Left: handNode = handNodeLeft.Get(); break;
            case EHand::Right: handNode = handNodeRight.Get(); break;
            default: {
                // A second item with the same name goes to the other hand, so two alike end up one
                // in each hand instead of replacing each other.
                const auto sameName = [&go](const HandInfo& h) { return h.hasItem() && h.item->GetObject().Name() == go.Name(); };
                if (sameName(rightHand_)) {
                    handNode = handNodeLeft.Get();
                } else if (sameName(leftHand_)) {
                    handNode = handNodeRight.Get();
                } else {
                    const Vec3 at = item->GetTransform().Position();
                    const Transform* l = handNodeLeft.Get();
                    const Transform* r = handNodeRight.Get();
                    // A missing node counts as infinitely far, so the other one wins. Distances of
                    // 0.4 on the left and 0.9 on the right choose the left; a tie goes to the
                    // right.
                    const float dl = l ? Vec3::Distance(at, l->Position()) : INFINITY;
                    const float dr = r ? Vec3::Distance(at, r->Position()) : INFINITY;
                    handNode = dl < dr ? handNodeLeft.Get() : handNodeRight.Get();
                }
            }
        }
        if (!handNode) {
            Log::Error("ItemHoldableDropTarget on '", GetObject().Name(), "': field '",
                       handNodeLeft ? "handNodeRight" : "handNodeLeft", "' is not set; the item is not held");
            return false;
        }
        const bool chosenLeft = handNode == handNodeLeft.Get();
        // The old item must leave before the new one is recorded, because its removal looks up the
        // hand by the object it holds.
        if (Hand(chosenLeft).hasItem()) DropItem(chosenLeft, false);
    } else {
        if (leftHand_.hasItem()) DropItem(true, false);
        if (rightHand_.hasItem()) DropItem(false, false);
        const Transform* l = handNodeLeft.Get();
        const Transform* r = handNodeRight.Get();
        if (!l || !r) {
            Log::Error("ItemHoldableDropTarget on '", GetObject().Name(), "': a two-handed item needs both hand nodes");
            return false;
        }
        handNode = handNodeLeft.Get();
        // The item hangs on the left node but belongs in the middle: with nodes at x 1 and 3 the
        // offset is 1, which puts it at 2.
        offset = (r->Position() - l->Position()) * 0.5f;
    }
    // Emptying a hand runs other code (listeners): the item may be gone by now.
    if (!itemRef) return true;

    const bool targetLeft = both || handNode == handNodeLeft.Get();
    // Recorded before the item is attached, so that DropItem can already empty the hand and
    // AttachRoutine can see that it did.
    if (both) {
        leftHand_.item = itemRef;
        rightHand_.item = itemRef;
    } else {
        Hand(targetLeft).item = itemRef;
    }
    // Goes through one hand even for an item in both, the left, so the depth is stored once;
    // HandleDropRemoved looks at the left first to match.
    if (changePriorityOnItem) ChangePriority(Hand(targetLeft), true);

    // The item's own postfix goes before the others. Otherwise a two-handed item with showHand
    // Left gets the top hand postfix on the left and the no hand postfix on the right, since Left
    // is neither Any nor Both.
    const auto postfixFor = [&](EHand hand) -> std::string {
        if (visuals && !visuals->GetShowGroupPostifx().empty()) return visuals->GetShowGroupPostifx();
        if (item->GetShowHand() == hand || showHandMatches) return topPostfix;
        return noHandPostfix;
    };
    if (both || targetLeft) UpdateVisuals(leftHand_, leftShowGroup, postfixFor(EHand::Left));
    if (both || handNode == handNodeRight.Get()) UpdateVisuals(rightHand_, rightShowGroup, postfixFor(EHand::Right));
    UpdateBlend();

    const EHand taken = both ? EHand::Both : targetLeft ? EHand::Left : EHand::Right;
    // The routine gets checked references because the item or the hand node may be gone by the
    // next frame.
    StartRoutine(AttachRoutine(itemRef, Ref<Transform>(handNode), offset, taken));
    return true;
}

Routine ItemHoldableDropTarget::AttachRoutine(Ref<ItemHoldable> item, Ref<Transform> hand, Vec3 offset, EHand taken) {
    co_await NextFrame{};
    ItemHoldable* held = item.Get();
    Transform* node = hand.Get();
    // Emptied meanwhile (by code: a finger needs longer): it stays where it fell.
    if (!held || !node || (leftHand_.item != item && rightHand_.item != item)) co_return;
    Transform& t = held->GetTransform();
    // Keeping the world pose while parenting leaves the depth at its old value until the local z
    // is set to 0 below.
    t.SetParent(node, true);
    const Vec3 h = node->Position();
    t.SetPosition({h.x + offset.x, h.y + offset.y, t.Position().z});
    // The plain rotation and scale give DroppedInTarget a known start for measuring the hold
    // point; anything left from an earlier hand would shift it.
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1, 1});
    const Vec3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, 0});

    AudioPlayer::Play(EAudio::CharacterPickupItem);
    nextHash_ = holdHash_;
    OnHandUpdated.Invoke(taken, true);
    // Listeners of OnHandUpdated have just run and may have destroyed the item, so it is fetched
    // again.
    if (ItemHoldable* still = item.Get()) OnDrop(still->GetObject(), *still, DropData(taken));
}

void ItemHoldableDropTarget::HandleDropRemoved(SceneObject& go, IDropable<EHand>&) {
    // Both answers are taken before anything is cleared, since one item may be in both hands.
    const auto holds = [&go](const HandInfo& h) { return h.hasItem() && &h.item->GetObject() == &go; };
    const bool left = holds(leftHand_);
    const bool right = holds(rightHand_);
    if (!left && !right) return;
    // Must come before ClearHand, which empties the reference ChangePriority uses to find the
    // item.
    if (changePriorityOnItem) ChangePriority(left ? leftHand_ : rightHand_, false);
    if (left) ClearHand(true);
    if (right) ClearHand(false);
    // With the other hand still full, the hold state goes on.
    if (!leftHand_.hasItem() && !rightHand_.hasItem()) nextHash_ = noneHash_;

    if (go.IsDestroyPending()) {
        // Going anyway: its pose is nobody's concern.
    } else if (go.ActiveInHierarchy() && GetObject().ActiveInHierarchy()) {
        StartRoutine(ResetPoseRoutine(Ref<SceneObject>(&go)));
    } else {
        // A figure switched off (gathered into the train in a puff) cannot run the easing back.
        go.GetTransform().SetLocalScale({1, 1, 1});
        go.GetTransform().SetRotation(0);
    }
    UpdateBlend();
}

// The listeners are told last, so they find the drawing withdrawn and the hand already empty.
void ItemHoldableDropTarget::ClearHand(bool left) {
    HandInfo& hand = Hand(left);
    ResetVisuals(hand);
    hand.item = nullptr;
    OnHandUpdated.Invoke(left ? EHand::Left : EHand::Right, false);
}

Routine ItemHoldableDropTarget::ResetPoseRoutine(Ref<SceneObject> go) {
    co_await NextFrame{};
    // The item may have been destroyed during the frame waited, so the pose is reset just when it
    // is still there.
    if (SceneObject* o = go.Get()) {
        o->GetTransform().SetLocalScale({1, 1, 1});
        o->GetTransform().SetRotation(0);
    }
}

void ItemHoldableDropTarget::DropItem(bool fromLeftHand, bool forceSpriteSwap) {
    HandInfo& hand = Hand(fromLeftHand);
    if (hand.hasItem()) {
        // A copy is needed because the removal empties hand.item while the item is still being
        // worked with.
        const Ref<ItemHoldable> item = hand.item;
        // The item's leaving comes back through HandleDropRemoved, which clears the hand and
        // tells the listeners; doing that here as well would tell everything twice.
        item->RemovedFromTarget(true, forceSpriteSwap);
        // An item not yet attached is in no target and does not come back: empty the hand here.
        if (hand.item == item && item) {
            if (changePriorityOnItem) ChangePriority(hand, false);
            // Looked up before the first ClearHand, whose listeners may change what the other hand
            // holds.
            const bool alsoOther = Hand(!fromLeftHand).item == item;
            ClearHand(fromLeftHand);
            if (alsoOther) ClearHand(!fromLeftHand);
        }
    }
    if (!leftHand_.hasItem() && !rightHand_.hasItem()) nextHash_ = noneHash_;
    UpdateBlend();
}

// An item in both hands leaves both with the first call; the second then finds an empty hand and
// just refreshes the blend.
void ItemHoldableDropTarget::DropAll() {
    DropItem(true);
    DropItem(false);
}

// Goes by the item's type, so one that merely clears both hands stays. The sprite swap is forced,
// whatever the item's swapOnDrop says.
void ItemHoldableDropTarget::DropTwoHandItem() {
    if (leftHand_.hasItem() && leftHand_.item->type() == EHand::Both)
        DropItem(true, true);
    else if (rightHand_.hasItem() && rightHand_.item->type() == EHand::Both)
        DropItem(false, true);
}

void ItemHoldableDropTarget::ChangeItemSelectionState(bool enable) {
    leftHand_.ChangeSelectionState(enable);
    rightHand_.ChangeSelectionState(enable);
}

void ItemHoldableDropTarget::ChangePriority(HandInfo& hand, bool isPriority) {
    ItemHoldable* item = hand.item.Get();
    if (!item) return;
    SceneObject& o = item->GetObject();
    Transform& t = o.GetTransform();
    const Vec3 p = t.Position();
    if (isPriority) {
        if (o.GetComponent<InputPriorityTarget>()) {
            Log::Error("Target already has priority, name: ", o.Name());
            return;
        }
        // The depth is kept for the way back: an item at z 3 moves to 4 while it has priority and
        // returns to 3 when that is taken away.
        hand.depth = p.z;
        o.AddComponent<InputPriorityTarget>();
        t.SetPosition({p.x, p.y, p.z + 1});
    } else {
        ComponentExtensions::RemoveComponent<InputPriorityTarget>(o);
        t.SetPosition({p.x, p.y, hand.depth});
    }
}

void ItemHoldableDropTarget::UpdateVisuals(HandInfo& hand, const std::string& group, const std::string& postfix) {
    // The full name is remembered because ResetVisuals must withdraw exactly what was added, and
    // the postfix depends on the item held at the time.
    hand.identifier = postfix.empty() ? group : group + postfix;
    if (SpriteSwitcher2* switcher = spriteSwitcher2.Get()) switcher->AddControlUpdate(hand.identifier);
}

void ItemHoldableDropTarget::ResetVisuals(HandInfo& hand) {
    if (hand.identifier.empty()) return;
    if (SpriteSwitcher2* switcher = spriteSwitcher2.Get()) switcher->RemoveControlUpdate(hand.identifier);
    // Emptying the name makes a second reset harmless, which HandleDrop relies on when it
    // withdraws the drawings early.
    hand.identifier.clear();
}

void ItemHoldableDropTarget::UpdateBlend() {
    Animator* a = animator.Get();
    if (!a) return;
    const bool l = leftHand_.hasItem(), r = rightHand_.hasItem();
    // The blend is 0.5 with both hands full, 1 with the right alone and 0 with the left alone or
    // none.
    a->SetFloat(kBlendParameter, l && r ? 0.5f : r ? 1.0f : 0.0f);
}

// A figure switched on again with something in its hands queues the hold state anew and sets the
// blend to match.
void ItemHoldableDropTarget::OnEnable() {
    if (leftHand_.hasItem() || rightHand_.hasItem()) {
        UpdateBlend();
        nextHash_ = holdHash_;
    }
}

// Zero means nothing is queued. States queued between two updates overwrite each other, so the
// latest one is played, once; the queue is emptied even without an animator.
void ItemHoldableDropTarget::OnUpdate() {
    if (nextHash_ == 0) return;
    if (Animator* a = animator.Get()) a->Play(nextHash_, animatorLayer);
    nextHash_ = 0;
}

ORVEL_REGISTER_COMPONENT(ItemHoldableDropTarget) {
    RegisterDropTargetFields<EHand>(type);
    type.Field("spriteSwitcher2", &ItemHoldableDropTarget::spriteSwitcher2)
        .Field("animator", &ItemHoldableDropTarget::animator)
        .Field("animatorLayer", &ItemHoldableDropTarget::animatorLayer)
        .Range(NumberRange::From(0, 31))
        .Field("handNodeLeft", &ItemHoldableDropTarget::handNodeLeft)
        .Field("handNodeRight", &ItemHoldableDropTarget::handNodeRight)
        .Field("leftShowGroup", &ItemHoldableDropTarget::leftShowGroup)
        .Field("rightShowGroup", &ItemHoldableDropTarget::rightShowGroup)
        .Field("topHandPostfix", &ItemHoldableDropTarget::topHandPostfix)
        .Field("noHandPostfix", &ItemHoldableDropTarget::noHandPostfix)
        .Field("changePriorityOnItem", &ItemHoldableDropTarget::changePriorityOnItem)
        .Field("OnHandUpdated", &ItemHoldableDropTarget::OnHandUpdated)
        .Operation("DropAll", &ItemHoldableDropTarget::DropAll)
        .Operation("DropTwoHandItem", &ItemHoldableDropTarget::DropTwoHandItem)
        .Operation("DropLeft", &ItemHoldableDropTarget::DropLeft)
        .Operation("DropRight", &ItemHoldableDropTarget::DropRight);
}

}  // namespace Orvel::Core
