/*
 * Moves an item between lying free and being held. The selectable reports touches to
 * OnSelectChange: a pick-up makes a held item leave its target, a release starts the drop search.
 * The target that takes the item calls back into DroppedInTarget, which picks the rendition, lines
 * the item up by its hold points, records the target and puts the physics to sleep.
 * RemovedFromTarget undoes this in a fixed order, and OnDestroy tells the target when the item
 * ends while held. Calls out to targets and listeners can destroy objects, so references are
 * checked again after some of them.
 */
#include "core/items/ItemHoldable.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/characters/Character.h"
#include "core/foundation/CallbackListField.h"
#include "core/input/SelectableContent.h"
#include "core/items/CharacterHoldSettings.h"
#include "core/items/DropManager.h"
#include "core/items/ItemHoldableDropTarget.h"
#include "core/physics/PhysicsObject.h"
#include "core/sprites/SpriteSwap.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Orvel::Core {
namespace {

// The name is lowered but the part is not, so the part must be given in lower case. The unsigned
// char parameter keeps tolower from being handed a negative value.
bool NameHas(const std::string& name, std::string_view part) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(part) != std::string::npos;
}

// The object or one it hangs under is being destroyed.
bool GoingAway(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->Owner().IsDestroyPending()) return true;
    return false;
}

}  // namespace

void ItemHoldable::OnCreate() {
    SceneObject& self = GetObject();
    collider_ = self.GetComponent<Collider>();
    physicsObject_ = self.GetComponent<PhysicsObject>();
    characterHoldSettings_ = self.GetComponent<CharacterHoldSettings>();
    if (!spriteSwap) spriteSwap = self.GetComponent<SpriteSwap>();
    ShowLarge(true);

    // The selectable may outlive this component: the callback checks it is still here.
    if (auto* selectable = self.GetComponent<SelectableContent>())
        selectable->RegisterOnSelectCallback(
            [item = Ref<ItemHoldable>(this)](bool isSelected) {
                ItemHoldable* held = item.Get();
                return held && held->OnSelectChange(isSelected);
            },
            kSelectPriority);
    else
        Log::Error("ItemHoldable on '", self.Name(), "' needs a selectable dragging component on its object");

    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        Transform* child = GetTransform().GetChild(i);
        const std::string& name = child->Owner().Name();
        // Left is tested first, so a child whose name has both words counts as left. When several
        // children match one side, the last one is kept.
        if (NameHas(name, "left"))
            holdSettings_.left = child;
        else if (NameHas(name, "right"))
            holdSettings_.right = child;
    }
}

void ItemHoldable::OnDestroy() {
    const Ref<DropTarget<EHand>> target = dropTarget_;
    // The item is in no target from here on, so whatever HandleDropRemoved runs finds dropTarget()
    // null; the local copy still reaches the target.
    dropTarget_ = nullptr;
    // A figure that goes along with its item (or a world closing) needs telling of nothing.
    if (target && !GoingAway(target->GetObject())) target->HandleDropRemoved(GetObject(), *this);
}

bool ItemHoldable::ShowsLarge() const {
    const SceneObject* large = largeObject.Get();
    return !large || !smallObject.Get() || large->ActiveSelf();
}

void ItemHoldable::ShowLarge(bool large) {
    SceneObject* l = largeObject.Get();
    SceneObject* s = smallObject.Get();
    // With one rendition missing nothing is switched, so an item with a single drawing is not
    // hidden.
    if (!l || !s) return;
    l->SetActive(large);
    s->SetActive(!large);
}

bool ItemHoldable::OnSelectChange(bool isSelected) {
    DropTarget<EHand>* target = dropTarget_.Get();
    // Pinned in a hand that takes nothing now (a seated figure): the finger does not get it.
    if (target && target->disableDropable()) return true;
    if (isSelected) {
        AudioPlayer::Play(EAudio::GenericGrab);
        if (target) RemovedFromTarget(false, false);
        return false;
    }
    if (onOverrideDrop && onOverrideDrop()) return false;
    // The drop may run code that destroys this item, so the members are not touched again until
    // this reference has been checked.
    const Ref<ItemHoldable> self(this);
    const bool taken = DropManager::HandleDrop<EHand>(GetObject(), *this);
    if (!self) return false;
    // A taken item sleeps at once because a hand attaches it a frame later, and it must not fall
    // in between. An item not taken, or switched off by the drop, goes back to its large
    // rendition.
    if (taken && GetObject().ActiveInHierarchy()) {
        if (PhysicsObject* po = physicsObject_.Get()) po->Sleep(false);
    } else {
        ShowLarge(true);
    }
    return false;
}

void ItemHoldable::RemovedFromTarget(bool isReplaced, bool forceSpriteSwap) {
    const Ref<DropTarget<EHand>> target = dropTarget_;
    if (!target) return;
    Transform& t = GetTransform();
    // Only an item below another object is moved to the root, keeping its world pose; one that is
    // its own root stays put.
    if (Transform& root = t.Root(); &root != &t) t.SetParent(&root, true);
    if (PhysicsObject* po = physicsObject_.Get()) {
        po->FullRefresh();
        po->Wakeup(true, false);
    }
    target->HandleDropRemoved(GetObject(), *this);
    // The target may have gone while it was being told, so it is asked again and the listeners may
    // receive null.
    SceneObject* targetObject = target ? &target->GetObject() : nullptr;
    onDropUpdate.Invoke(false, isReplaced, targetObject);
    // Cleared after the target and the listeners have been told, so during those calls
    // dropTarget() still names the target being left.
    dropTarget_ = nullptr;
    if (SpriteSwap* swap = spriteSwap.Get(); swap && (forceSpriteSwap || swapOnDrop)) swap->Swap(true);
}

void ItemHoldable::DroppedInTarget(DropTarget<EHand>& target, const DropData& data) {
    Character* figure = target.GetObject().GetComponent<Character>();
    if (figure) {
        ShowLarge(figure->IsLarge());
        if (triggersDrink) {
            if (drinkIsSoup)
                figure->DrinkSoup();
            else
                figure->Drink(EDrink::Default);
        }
    }
    // Birds hold things lower; a two-handed item between their wings sits higher instead.
    float offset = 0;
    if (figure && figure->IsBird()) {
        const float height = collider_ ? collider_->GetBounds().Size().y : 0;
        // An item 0.4 high gives an offset of -0.06; one 2 high would give -0.3 but is held at
        // -0.1. Without a collider the height counts as 0 and nothing shifts.
        offset = -std::min(0.15f * height, 0.1f);
    }

    Transform& self = GetTransform();
    if (isTwoHanded()) {
        auto* hands = dynamic_cast<ItemHoldableDropTarget*>(&target);
        Transform* hold = holdSettings_.GetTransform(false);
        Transform* left = hands ? hands->GetHand(true) : nullptr;
        Transform* right = hands ? hands->GetHand(false) : nullptr;
        if (hold && left && right) {
            const Vec3 l = left->Position(), r = right->Position();
            const Vec3 between = r - l;
            const float distance = between.Length();
            // Hands at practically the same place give a zero direction, which avoids a division
            // by zero and leaves the item at the left hand.
            const Vec3 d = distance > 1e-5f ? between / distance : Vec3{};
            Vec3 mid = l + d * (distance * 0.5f);
            // Subtracting the negative offset raises the item. With the middle at height 1, an
            // offset of -0.1 and a hold point 0.2 up, y becomes 1 + 0.1 - 0.2 = 0.9.
            mid.y = mid.y - offset - hold->LocalPosition().y;
            self.SetPosition(mid);
            self.SetLocalScale(hold->LocalScale());
        }
    } else {
        const EHand hand = data.AsHand().value_or(EHand::Any);
        // Without a known hand the item keeps the pose it has. An item recorded in both hands
        // without being two-handed arrives as Both, and so uses the right hold point first.
        Transform* hold = hand == EHand::Any ? nullptr : holdSettings_.GetTransform(hand != EHand::Left);
        if (hold) {
            self.SetLocalRotation(hold->LocalRotation());
            self.SetLocalScale(hold->LocalScale());
            const Vec3 p = self.Position();
            // Rotation and scale must be set before this, since they decide where the hold point
            // lies. For an item at (5, 2) whose hold point comes out at (5.3, 2.1), the local
            // position becomes (-0.3, -0.1), which shifts the item back by that distance.
            const Vec3 v = self.TransformPoint(hold->LocalPosition());
            self.SetLocalPosition({p.x - v.x, p.y - v.y + offset, p.z - v.z});
        }
    }
    // Applied after the general fitting, so settings for this kind of figure have the last word on
    // the pose.
    if (figure)
        if (const CharacterHoldSettings* settings = characterHoldSettings_.Get()) settings->Apply(figure->type(), self);

    dropTarget_ = &target;
    if (PhysicsObject* po = physicsObject_.Get()) po->Sleep(false);
    onDropUpdate.Invoke(true, false, &target.GetObject());
    // Taking the item swaps regardless of swapOnDrop; that field matters just for the swap back in
    // RemovedFromTarget.
    if (SpriteSwap* swap = spriteSwap.Get()) swap->Swap(false);
}

ORVEL_REGISTER_COMPONENT(ItemHoldable) {
    type.Field("targets", &ItemHoldable::targets)
        .Field("showHand", &ItemHoldable::showHand)
        .Field("clearBothHands", &ItemHoldable::clearBothHands)
        .Field("useTopHand", &ItemHoldable::useTopHand)
        .Field("triggersDrink", &ItemHoldable::triggersDrink)
        .Field("drinkIsSoup", &ItemHoldable::drinkIsSoup)
        .Field("smallObject", &ItemHoldable::smallObject)
        .Field("largeObject", &ItemHoldable::largeObject)
        .Field("spriteSwap", &ItemHoldable::spriteSwap)
        .Field("swapOnDrop", &ItemHoldable::swapOnDrop)
        .Field("onDropUpdate", &ItemHoldable::onDropUpdate)
        .Operation("SetTriggersDrink", &ItemHoldable::SetTriggersDrink);
}

}  // namespace Orvel::Core
